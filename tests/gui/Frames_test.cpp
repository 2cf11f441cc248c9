// The frames of the four secondary windows: captions, client sizes, kind of window, start
// state and placement; and the progress gauge.
#include "FilterSett.h"
#include "GuiTestMain.h"
#include "Insert.h"
#include "MainState.h"
#include "PalUnit.h"
#include "ProgressUnit.h"
#include "ScriptedDialogs.h"

#include <QScreen>
#include <QTest>

#include <memory>

using namespace orvimo;

// Checks four secondary windows as they stand after construction, then their placement, modes and
// gauge. Qt Test runs init before each test function and each data row, so every case gets new
// windows, while all of them share one MainState and one scripted dialog recorder. Frames walks
// the windows by number through Window, and the other tests use the members directly. No test here
// may raise a dialog, which cleanup confirms after the windows are gone.
class FramesTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        m_filter = std::make_unique<TFilterSettingsForm>(m_state, m_dialogs);
        m_progress = std::make_unique<TProgressForm>(m_state, m_dialogs);
        m_pal = std::make_unique<TPalForm>(m_state, m_dialogs);
        m_insert = std::make_unique<TInsertForm>(m_state, m_dialogs);
    }
    void cleanup() {
        // The windows go first, so that a dialog raised while one is being destroyed is counted as
        // well.
        m_insert.reset();
        m_pal.reset();
        m_progress.reset();
        m_filter.reset();
        QCOMPARE(m_dialogs.Requests().size(), 0);
    }

    void Frames_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QSize>("client");
        // The row's name is also the object name that Frames expects, and the first column is the
        // number that Window turns into a pointer.
        QTest::newRow("FilterSettingsForm")
            << 0 << QStringLiteral("Filter settings") << QSize(172, 126);
        QTest::newRow("ProgressForm") << 1 << QString() << QSize(330, 33);
        QTest::newRow("PalForm") << 2 << QStringLiteral("Load from...") << QSize(190, 81);
        QTest::newRow("InsertForm")
            << 3 << QStringLiteral("Insert data")
            << QSize(299, TInsertForm::FileModeHeight - TInsertForm::TitleAndFrameHeight);
    }
    void Frames() {
        QFETCH(int, which);
        QFETCH(QString, caption);
        QFETCH(QSize, client);
        QWidget* window = Window(which);
        QCOMPARE(window->objectName(), QString::fromLatin1(QTest::currentDataTag()));
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), client);
        // Minimum and maximum both equal to the size mean that the user cannot resize the window.
        QCOMPARE(window->minimumSize(), client);
        QCOMPARE(window->maximumSize(), client);
        QVERIFY(window->isWindow());
        QVERIFY(window->parentWidget() == nullptr);
        QVERIFY(!window->isVisible());
        // Without this attribute a secondary window left open does not keep the application
        // running after its last main window closes.
        QVERIFY(!window->testAttribute(Qt::WA_QuitOnClose));
        // The cast gives null for a window that is no dialog, and the modality check is then
        // skipped.
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
            QVERIFY(!dialog->isModal());
        }
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QVERIFY(IsCentred(*window));
    }

    void WindowKinds() {
        QCOMPARE(m_filter->windowType(), Qt::Tool);
        QVERIFY(m_progress->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(m_pal->windowType(), Qt::Dialog);
        QCOMPARE(m_insert->windowType(), Qt::Dialog);
        QVERIFY(m_insert->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    }

    void PalAndInsertCentreAtEachOpening() {
        // The casts give the braced list one element type, which the two different smart pointers
        // would not.
        for (QWidget* window :
             {static_cast<QWidget*>(m_pal.get()), static_cast<QWidget*>(m_insert.get())}) {
            window->show();
            // Moving the window off centre first makes sure that the second showing has to place
            // it anew.
            window->move(5, 5);
            window->hide();
            window->show();
            QVERIFY(IsCentred(*window));
        }
    }

    void InsertHeightPerMode() {
        // The form starts in file mode, so the taller mode comes first and the way back is then a
        // real change. The plain numbers 440 and 156 also pin the two constants.
        m_insert->SetFormHeight(TInsertForm::BitmapModeHeight);
        QCOMPARE(m_insert->size(), QSize(299, 440 - TInsertForm::TitleAndFrameHeight));
        m_insert->SetFormHeight(TInsertForm::FileModeHeight);
        QCOMPARE(m_insert->height(), 156 - TInsertForm::TitleAndFrameHeight);
    }

    void GaugeFillsTheProgressWindow() {
        TGauge* gauge = m_progress->Gauge1();
        QCOMPARE(gauge->objectName(), QStringLiteral("Gauge1"));
        QCOMPARE(gauge->geometry(), QRect(0, 0, 330, 33));
        QCOMPARE(gauge->minimum(), 0);
        QCOMPARE(gauge->orientation(), Qt::Horizontal);
        QCOMPARE(gauge->Hint(), QStringLiteral("Scan"));
        // The hint is kept as a property of the gauge but must not appear as a tool tip.
        QVERIFY(gauge->toolTip().isEmpty());
    }

    void GaugePercentage_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 99 << 0 << QStringLiteral("0%");
        QTest::newRow("truncated, not rounded") << 3 << 2 << QStringLiteral("66%");
        QTest::newRow("just below whole") << 1000 << 999 << QStringLiteral("99%");
        QTest::newRow("done") << 3 << 3 << QStringLiteral("100%");
        QTest::newRow("clamped to the maximum") << 3 << 7 << QStringLiteral("100%");
        QTest::newRow("empty range") << 0 << 0 << QStringLiteral("0%");
        // Half of 1073741823 is 536870911 after integer division, just under 50 percent, so 49 is
        // left. A hundred times that position no longer fits in 32 bits.
        QTest::newRow("large ROM") << 0x3FFFFFFF << 0x3FFFFFFF / 2 << QStringLiteral("49%");
    }
    void GaugePercentage() {
        QFETCH(int, maximum);
        QFETCH(int, position);
        QFETCH(QString, text);
        TGauge* gauge = m_progress->Gauge1();
        // The maximum is set first, so that the position is held against the new range: 7 of 3
        // then reads 100%.
        gauge->setMaximum(maximum);
        gauge->SetProgress(position);
        QCOMPARE(gauge->text(), text);
    }

    void GaugeBeforeFirstPosition() {
        m_progress->Gauge1()->reset();
        QCOMPARE(m_progress->Gauge1()->text(), QStringLiteral("0%"));
    }

private:
    // Centred on the desktop, give or take the window frame, which is known only once the
    // window was first shown.
    static bool IsCentred(const QWidget& window) {
        const QPoint offset =
            window.frameGeometry().center() - QGuiApplication::primaryScreen()->geometry().center();
        // Four pixels either way on each axis still count as centred.
        return qAbs(offset.x()) <= 4 && qAbs(offset.y()) <= 4;
    }

    QWidget* Window(int which) const {
        switch (which) {
        case 0:
            return m_filter.get();
        case 1:
            return m_progress.get();
        case 2:
            return m_pal.get();
        default:
            return m_insert.get();
        }
    }

    MainState m_state;
    test::ScriptedDialogs m_dialogs;
    std::unique_ptr<TFilterSettingsForm> m_filter;
    std::unique_ptr<TProgressForm> m_progress;
    std::unique_ptr<TPalForm> m_pal;
    std::unique_ptr<TInsertForm> m_insert;
};

ORVIMO_GUI_TEST_MAIN(FramesTest)
#include "Frames_test.moc"
