// The hex and text view, and the switch between the two views.
#include "MainForm.h"

#include <QPainter>

namespace orvimo {

void TMainForm::ShowHexTex() {}
void TMainForm::VisRadClick() {}
void TMainForm::ListBox1Click() {}
void TMainForm::HexTexRadClick() {}
void TMainForm::CharTabBoxChange() {}
void TMainForm::OpTabButtonClick() {}
void TMainForm::HexGridDrawCell(QPainter& /*painter*/, int /*col*/, int /*row*/,
                                const QRect& /*rect*/) {}

} // namespace orvimo
