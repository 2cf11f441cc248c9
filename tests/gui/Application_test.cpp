// The application object: its title rule, the error box text and the one default handler
// through which a failing command ends while the program goes on.
#include "About.h"
#include "Application.h"
#include "Errors.h"
#include "FilterSett.h"
#include "GuiTestMain.h"
#include "Insert.h"
#include "MainState.h"
#include "PalUnit.h"
#include "ProgressUnit.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using orvimo::test::ScriptedDialogs;

namespace {

// A window whose button runs a command that fails the first `failures` times.
class FailingButton : public QPushButton {
public:
    // Run goes through orvimo::Command instead of being connected directly: what it throws is
    // expected to end as an error box text, not to travel on through the signal that called it.
    FailingButton() {
        connect(this, &QPushButton::clicked, this, orvimo::Command(this, &FailingButton::Run));
        resize(80, 25);
    }
    void Run() {
        // Counted before the throw, so a failing run counts too. With failures at 1, run 1 throws
        // with the text "'1x' is not a valid integer value" and run 2 returns normally.
        ++runs;
        if (runs <= failures) {
            throw orvimo::EConvertError("'" + std::to_string(runs) +
                                        "x' is not a valid integer value");
        }
    }
    int runs = 0;
    int failures = 0;
};

// Throws out of event() itself, with no Command in between, so that the error has to be met by the
// application's own event delivery. QEvent::User raises one of the program's errors and the next
// type a plain standard exception; other events are handled as usual.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw orvimo::EInOutError("Cannot open file \"/x.gba\". No such file or directory");
        }
        if (event->type() == QEvent::User + 1) {
            throw std::runtime_error("out of luck");
        }
        return QObject::event(event);
    }
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls TitleRule once for each row added here. Together the rows fix the rule: drop
    // the folder, cut at the first dot, keep the first character and lower the rest.
    void TitleRule_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("program") << QStringLiteral("Orvimo2") << QStringLiteral("Orvimo2");
        QTest::newRow("upper with extension")
            << QStringLiteral("ORVIMO2.EXE") << QStringLiteral("Orvimo2");
        // The first character is not raised to a capital: "orVimo2" becomes "orvimo2", while
        // "ORVIMO2.EXE" becomes "Orvimo2".
        QTest::newRow("first kept lower") << QStringLiteral("orVimo2") << QStringLiteral("orvimo2");
        QTest::newRow("up to the first dot")
            << QStringLiteral("My.Tool.exe") << QStringLiteral("My");
        QTest::newRow("folder dropped")
            << QStringLiteral("/opt/ORVIMO/OrVimo2") << QStringLiteral("Orvimo2");
        QTest::newRow("non-ASCII") << QStringLiteral("ÄBÖ.exe") << QStringLiteral("Äbö");
        // Nothing stands before the first dot, so the title is empty rather than "hidden".
        QTest::newRow("dot first") << QStringLiteral(".hidden") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void TitleRule() {
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        QCOMPARE(orvimo::DefaultApplicationTitle(fileName), title);
    }

    void TitleOfThisProgram() {
        // The cast gives null when the running application object is of another class, which the
        // next line reports before the pointer is used.
        auto* app = qobject_cast<orvimo::OrvimoApplication*>(QCoreApplication::instance());
        QVERIFY(app != nullptr);
        QCOMPARE(app->Title(), QStringLiteral("Application_test"));
    }

    void ErrorBoxText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The stop is added only where the text does not already end as a sentence; the stop
        // inside "settings.ini" does not count as an ending.
        QTest::newRow("full stop added") << QStringLiteral("Unable to write to /p/settings.ini")
                                         << QStringLiteral("Unable to write to /p/settings.ini.");
        QTest::newRow("already a sentence")
            << QStringLiteral("Invalid DIB.") << QStringLiteral("Invalid DIB.");
        QTest::newRow("exclamation") << QStringLiteral("Stop!") << QStringLiteral("Stop!");
        // An empty message stays empty and does not turn into a lone full stop.
        QTest::newRow("empty") << QString() << QString();
    }
    void ErrorBoxText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(orvimo::ErrorBoxText(message), shown);
    }

    void FailingCommandShowsErrorAndProgramGoesOn() {
        auto* app = qobject_cast<orvimo::OrvimoApplication*>(QCoreApplication::instance());
        ScriptedDialogs dialogs;
        // The application is handed the address of a local object, so the service has to be taken
        // away again before that object goes out of scope.
        app->SetDialogService(&dialogs);
        FailingButton button;
        button.failures = 1;
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));

        QTest::mouseClick(&button, Qt::LeftButton);
        // The thrown text ends without punctuation, so the full stop here comes from the error box
        // rule.
        QCOMPARE(dialogs.Errors(),
                 QStringList{QStringLiteral("'1x' is not a valid integer value.")});
        // The same command works the next time: nothing was left half-handled.
        QTest::mouseClick(&button, Qt::LeftButton);
        // Two runs and still a single error: the second click reached Run, and Run did not throw.
        QCOMPARE(button.runs, 2);
        QCOMPARE(dialogs.Errors().size(), 1);
        app->SetDialogService(nullptr);
    }

    void ErrorOfAnEventFunctionReachesNotify() {
        auto* app = qobject_cast<orvimo::OrvimoApplication*>(QCoreApplication::instance());
        ScriptedDialogs dialogs;
        app->SetDialogService(&dialogs);
        ThrowingObject target;
        // The event queue takes ownership of posted events, hence the heap objects. They are
        // delivered in posting order, which fixes the order of the two texts below, and the first
        // throw must not keep the second event from its target.
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&target, new QEvent(QEvent::Type(QEvent::User + 1)));
        QCoreApplication::processEvents();
        QCOMPARE(
            dialogs.Errors(),
            (QStringList{QStringLiteral("Cannot open file \"/x.gba\". No such file or directory."),
                         QStringLiteral("out of luck.")}));
        app->SetDialogService(nullptr);
    }

    void AnErrorWhileTheErrorBoxIsUpOpensNoSecondBox() {
        // An error box whose own drawing fails again, as a broken paint handler would.
        class FailingAgain : public ScriptedDialogs {
        public:
            // The error is recorded first and the failing event sent after it. As sendEvent
            // delivers at once, the second throw happens while the first Error call is still
            // running; showing it too would call Error from within itself without end.
            void Error(QWidget* parent, const QString& text) override {
                ScriptedDialogs::Error(parent, text);
                QEvent again(QEvent::User);
                QCoreApplication::sendEvent(&target, &again);
            }
            // A member, because a local class cannot use the local variables of the function
            // around it.
            ThrowingObject target;
        } dialogs;
        auto* app = qobject_cast<orvimo::OrvimoApplication*>(QCoreApplication::instance());
        app->SetDialogService(&dialogs);
        // Unlike postEvent, sendEvent does not take ownership, so the event can live on the stack
        // and be sent a second time below.
        QEvent first(QEvent::User);
        QCoreApplication::sendEvent(&dialogs.target, &first);
        QCOMPARE(dialogs.Errors().size(), 1);
        // Once the box is closed, the next error is shown again.
        QCoreApplication::sendEvent(&dialogs.target, &first);
        QCOMPARE(dialogs.Errors().size(), 2);
        app->SetDialogService(nullptr);
    }

    void ClosingTheMainWindowEndsTheProgram() {
        // Declared before the forms built from them, so that they are destroyed after those forms.
        ScriptedDialogs dialogs;
        orvimo::MainState state;
        QWidget mainWindow;
        mainWindow.resize(200, 100);
        orvimo::TFilterSettingsForm filter(state, dialogs);
        orvimo::TProgressForm progress(state, dialogs);
        orvimo::TPalForm pal(state, dialogs);
        orvimo::TInsertForm insert(state, dialogs);
        orvimo::TAboutForm about(QDir::tempPath());
        mainWindow.show();
        for (QWidget* window :
             std::initializer_list<QWidget*>{&filter, &progress, &pal, &insert, &about}) {
            window->show();
        }
        // The program ends through its event loop, so the close is run inside one.
        QTimer::singleShot(0, &mainWindow, &QWidget::close);
        // Without this timer a program that failed to end would hang the test; after five seconds
        // the loop ends with a code that cannot be taken for success.
        QTimer safety;
        safety.setSingleShot(true);
        connect(&safety, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        safety.start(5000);
        // 99 would mean that the five open secondary windows kept the program running.
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

ORVIMO_GUI_TEST_MAIN(ApplicationTest)
#include "Application_test.moc"
