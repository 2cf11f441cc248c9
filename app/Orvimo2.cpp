// The program block: the application object, the dialog service and the shared state, then
// the six windows, created once in their fixed order, and the event loop. Closing the main
// window ends the program; the other windows never keep it running.
#include "About.h"
#include "Application.h"
#include "FilterSett.h"
#include "Insert.h"
#include "MainForm.h"
#include "MainState.h"
#include "PalUnit.h"
#include "ProgramFont.h"
#include "ProgressUnit.h"
#include "QtDialogService.h"

#include <QIcon>
#include <QTimer>

int main(int argc, char* argv[]) {
    orvimo::OrvimoApplication app(argc, argv);
    QApplication::setFont(orvimo::ProgramFont());
    QApplication::setWindowIcon(QIcon(orvimo::ProgramIcon(48)));
    orvimo::QtDialogService dialogs(app.Title());
    app.SetDialogService(&dialogs);

    orvimo::MainState state;
    const QString programDir = QCoreApplication::applicationDirPath();
    // The filter and insertion dialogs read the settings that the main window loads, so the
    // main window comes first.
    orvimo::TMainForm mainForm(state, dialogs, programDir);
    orvimo::TFilterSettingsForm filterSettingsForm(state, dialogs);
    orvimo::TProgressForm progressForm(state, dialogs);
    orvimo::TPalForm palForm(state, dialogs);
    orvimo::TInsertForm insertForm(state, dialogs);
    orvimo::TAboutForm aboutForm(programDir);
    mainForm.SetWindows({&filterSettingsForm, &progressForm, &palForm, &insertForm, &aboutForm});
    filterSettingsForm.SetMainForm(mainForm);
    palForm.SetMainForm(mainForm);
    insertForm.SetMainWindow(mainForm);

    mainForm.show();
    // For timing the start-up: quit as soon as the main window has been shown.
    if (qEnvironmentVariableIsSet("ORVIMO_EXIT_AFTER_SHOW")) {
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    }
    const int result = QApplication::exec();
    app.SetDialogService(nullptr);
    return result;
}
