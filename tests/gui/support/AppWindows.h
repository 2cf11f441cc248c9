// The program's six windows, created and wired as the program block does it, over a scripted
// dialog seam that also receives the application's error boxes, and a program folder of their
// own that holds the settings file of the test.
#pragma once

#include "About.h"
#include "FilterSett.h"
#include "Insert.h"
#include "MainForm.h"
#include "MainState.h"
#include "PalUnit.h"
#include "ProgressUnit.h"
#include "ScriptedDialogs.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <span>

namespace orvimo::test {

class AppWindows {
public:
    // `settingsIni`, when given, is written as "settings.ini" before the windows exist.
    explicit AppWindows(const QByteArray& settingsIni = {});
    ~AppWindows();
    AppWindows(const AppWindows&) = delete;
    AppWindows& operator=(const AppWindows&) = delete;

    // A file of the test's own folder (beside the settings) with these bytes; its full path.
    QString WriteFile(const QString& name, std::span<const uint8_t> bytes) const;
    QString FilePath(const QString& name) const;

    // "Open ROM" with the open dialog answered by `path`, as the user picks it from the menu.
    void OpenRom(const QString& path);

    MainState State;
    ScriptedDialogs Dialogs;
    QTemporaryDir ProgramDir;
    QTemporaryDir FileDir;
    std::unique_ptr<TMainForm> MainForm;
    std::unique_ptr<TFilterSettingsForm> FilterSettingsForm;
    std::unique_ptr<TProgressForm> ProgressForm;
    std::unique_ptr<TPalForm> PalForm;
    std::unique_ptr<TInsertForm> InsertForm;
    std::unique_ptr<TAboutForm> AboutForm;
};

// The texts of the result list's rows and of the status bar's panels, as the user reads them.
QStringList Rows(const TMainForm& form);
QStringList Panels(const TMainForm& form);

} // namespace orvimo::test
