/*
 * Builds the program's windows over one shared state and one scripted dialog object, and gives
 * tests the means to drive and read them. The constructor writes the settings file, creates the
 * forms and then makes them known to each other; the destructor takes them down in reverse. A test
 * usually passes the path from WriteFile to OpenRom and reads the outcome with Rows and Panels.
 */
#include "AppWindows.h"

#include "Application.h"
#include "ListBox.h"
#include "StatusPanels.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

namespace orvimo::test {

AppWindows::AppWindows(const QByteArray& settingsIni) {
    if (!settingsIni.isEmpty()) {
        QFile file(QDir(ProgramDir.path()).filePath(QStringLiteral("settings.ini")));
        if (!file.open(QIODevice::WriteOnly) || file.write(settingsIni) != settingsIni.size()) {
            QTest::qFail("cannot write settings.ini", __FILE__, __LINE__);
        }
    }
    if (auto* app = qobject_cast<OrvimoApplication*>(QCoreApplication::instance())) {
        app->SetDialogService(&Dialogs);
    }
    MainForm = std::make_unique<TMainForm>(State, Dialogs, ProgramDir.path());
    FilterSettingsForm = std::make_unique<TFilterSettingsForm>(State, Dialogs);
    ProgressForm = std::make_unique<TProgressForm>(State, Dialogs);
    PalForm = std::make_unique<TPalForm>(State, Dialogs);
    InsertForm = std::make_unique<TInsertForm>(State, Dialogs);
    AboutForm = std::make_unique<TAboutForm>(QCoreApplication::applicationDirPath());
    // The main form gets plain pointers; the unique_ptr members stay the owners.
    MainForm->SetWindows({FilterSettingsForm.get(), ProgressForm.get(), PalForm.get(),
                          InsertForm.get(), AboutForm.get()});
    FilterSettingsForm->SetMainForm(*MainForm);
    PalForm->SetMainForm(*MainForm);
    InsertForm->SetMainWindow(*MainForm);
}

AppWindows::~AppWindows() {
    // The main form goes last, since other forms were given a reference to it. The application
    // lets go of Dialogs below, before that member is destroyed.
    AboutForm.reset();
    InsertForm.reset();
    PalForm.reset();
    ProgressForm.reset();
    FilterSettingsForm.reset();
    MainForm.reset();
    if (auto* app = qobject_cast<OrvimoApplication*>(QCoreApplication::instance())) {
        app->SetDialogService(nullptr);
    }
}

QString AppWindows::FilePath(const QString& name) const {
    return QDir(FileDir.path()).filePath(name);
}

QString AppWindows::WriteFile(const QString& name, std::span<const uint8_t> bytes) const {
    const QString path = FilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())) {
        // qFail records the failure but does not leave the function, so the path is still
        // returned.
        QTest::qFail("cannot write a test file", __FILE__, __LINE__);
    }
    return path;
}

void AppWindows::OpenRom(const QString& path) {
    // The answer must be ready first, because the triggered action asks for the file.
    Dialogs.AnswerFile(path);
    MainForm->OpenRom->trigger();
}

QStringList Rows(const TMainForm& form) {
    QStringList rows;
    const QAbstractItemModel* model = form.ListBox1->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        rows << model->index(i, 0).data().toString();
    }
    return rows;
}

QStringList Panels(const TMainForm& form) {
    QStringList panels;
    for (int i = 0; i < form.StatBar->PanelCount(); ++i) {
        panels << form.StatBar->PanelText(i);
    }
    return panels;
}

} // namespace orvimo::test
