// Extraction: the blocks of the selected rows saved unpacked, raw or as bitmaps.
#include "MainForm.h"

namespace orvimo {

void TMainForm::ExtractButtonClick() {}
void TMainForm::ExtractRawButtonClick() {}
void TMainForm::SaveBMPButtonClick() {}
void TMainForm::Extractselected1Click() {}
void TMainForm::SaveselectedasBMP1Click() {}

} // namespace orvimo
