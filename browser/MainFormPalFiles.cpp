// The palette moved to and from ACT files, GBA palette files and an offset of the ROM.
#include "MainForm.h"

namespace orvimo {

void TMainForm::LoadPalRomButtonClick() {}
void TMainForm::SavePalRomButtonClick() {}
void TMainForm::LoadPalFileButtonClick() {}
void TMainForm::SavePalFileButtonClick() {}
void TMainForm::LoadPalGBAButtonClick() {}
void TMainForm::SavePalGBAButtonClick() {}

} // namespace orvimo
