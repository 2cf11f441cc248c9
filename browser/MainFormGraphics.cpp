// The graphics view: the tile picture of the current row, the palette grid and its editing.
#include "MainForm.h"

#include "SpinEdit.h"

#include <algorithm>

namespace orvimo {

void TMainForm::ShowPic() {}
void TMainForm::DrawPal() {}
void TMainForm::BPPRadClick() {}
void TMainForm::PixRadClick() {}
void TMainForm::WidEditChange() {}
void TMainForm::SpeedButton1Click() {}
void TMainForm::SpeedButton2Click() {}
void TMainForm::SpeedButton3Click() {}
void TMainForm::SpeedButton4Click() {}
void TMainForm::SpeedButton5Click() {}
void TMainForm::SpeedButton6Click() {}
void TMainForm::SpeedButton7Click() {}
void TMainForm::SpeedButton8Click() {}
void TMainForm::Image2DblClick() {}
void TMainForm::Setaspalette1Click() {}

uint32_t TMainForm::PictureTilesPerRow() const {
    return static_cast<uint32_t>(std::max(WidEdit->Value(), 1));
}

} // namespace orvimo
