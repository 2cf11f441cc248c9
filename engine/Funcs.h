// The data engine: the shared record types and every engine routine.
#pragma once

#include "CharTable.h"
#include "CodePage.h"
#include "Dib.h"
#include "Errors.h"
#include "FileIO.h"
#include "HexText.h"
#include "IniFile.h"
#include "LZ77.h"
#include "LZList.h"
#include "LZScan.h"
#include "Palette.h"
#include "Settings.h"
#include "TextLines.h"
#include "Tiles.h"
#include "UnicodeText.h"
