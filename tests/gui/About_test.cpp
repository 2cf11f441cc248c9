// The About box: its texts, places and fonts, its links and its buttons.
#include "About.h"
#include "GuiTestMain.h"
#include "MainForm.h"
#include "ScriptedDialogs.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using orvimo::TAboutForm;
using orvimo::TLinkLabel;

namespace {

// Takes the addresses that the About box asks the system to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // setUrlHandler finds its slot by name through the meta-object, so Open has to be invokable
    // and take a QUrl.
    Q_INVOKABLE void Open(const QUrl& url) { opened << url; }
    QList<QUrl> opened;
};

} // namespace

// Qt Test runs each private slot as a test, apart from init and cleanup, which it calls around
// each run, and the slots ending in _data, which supply rows to the test of the same name.
class AboutTest : public QObject {
    Q_OBJECT
private slots:
    // Each test, and each data row, gets a newly built box, so nothing a test shows or hides
    // reaches the next.
    void init() { m_about = std::make_unique<TAboutForm>(m_dir.path()); }
    void cleanup() { m_about.reset(); }

    void Frame() {
        QCOMPARE(m_about->windowTitle(), QStringLiteral("About..."));
        QVERIFY(m_about->isWindow());
        QVERIFY(!m_about->isVisible());
        QCOMPARE(m_about->size(), QSize(214, 243));
        // Equal minimum and maximum sizes are what keep the user from resizing the box.
        QCOMPARE(m_about->minimumSize(), m_about->maximumSize());
        // With this attribute off, Qt does not count the box when it decides whether the last
        // window has closed and the application should quit.
        QVERIFY(!m_about->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(!m_about->isModal());
    }

    void Controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<QString>("text");
        const auto row = [](const char* name, int left, int top, const char* text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QPoint(left, top)
                                << QString::fromUtf8(text);
        };
        row("Label1", 56, 5, "Orvimo 2");
        row("Label2", 56, 35, "Version: 1.0.2 (29.01.2012)");
        row("Label3", 8, 64, "Programming:");
        row("Label5", 72, 80, "The Orvimo 2 developers");
        row("TntLabel1", 8, 104, "Program icon design:");
        row("TntLabel2", 72, 120, "The Orvimo 2 developers");
        row("TntLabel3", 8, 168, "Visit our web site:");
        // An empty text in a row means that the text is not compared; the place and the fit inside
        // the box are still checked for both links.
        row("Label4", 7, 136, "");
        row("URLLabel", 47, 184, "");
    }
    void Controls() {
        QFETCH(QString, name);
        QFETCH(QPoint, place);
        QFETCH(QString, text);
        auto* label = m_about->findChild<QLabel*>(name);
        QVERIFY(label != nullptr);
        QCOMPARE(label->pos(), place);
        if (!text.isEmpty()) {
            QCOMPARE(label->text(), text);
        }
        // Every text fits inside the box, wholly shown.
        QVERIFY(QRect(QPoint(0, 0), m_about->size()).contains(label->geometry()));
        // A label cuts off text that is wider than itself without any sign, so the width is
        // measured with the label's own font.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    }

    void TitleIsNavyAndLarger() {
        auto* title = m_about->findChild<QLabel*>(QStringLiteral("Label1"));
        auto* version = m_about->findChild<QLabel*>(QStringLiteral("Label2"));
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 0, 0x80));
        // pixelSize returns -1 for a font set in points, so this also requires the title's font to
        // be set in pixels.
        QVERIFY(title->font().pixelSize() > version->font().pixelSize());
    }

    void IconAndButton() {
        auto* icon = m_about->findChild<QLabel*>(QStringLiteral("TntImage1"));
        QCOMPARE(icon->geometry(), QRect(0, 0, 48, 48));
        QCOMPARE(icon->pixmap().size(), QSize(48, 48));
        auto* ok = m_about->findChild<QPushButton*>(QStringLiteral("Button1"));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(128, 208, 73, 25));
        QVERIFY(ok->isDefault());
    }

    void LinksPointAtTheReadme() {
        const QString readme = QDir(m_dir.path()).absoluteFilePath(QStringLiteral("README.md"));
        for (const char* name : {"Label4", "URLLabel"}) {
            auto* link = m_about->findChild<TLinkLabel*>(QLatin1String(name));
            QVERIFY(link != nullptr);
            // Hint carries the target as the text of a URL. toLocalFile turns it back into a path,
            // which must be the absolute path of the readme in the directory given to the box.
            const QUrl target(link->Hint());
            QCOMPARE(target.toLocalFile(), readme);
            // The hint is kept apart from the widget's tool tip, which stays empty.
            QVERIFY(link->toolTip().isEmpty());
            QVERIFY(link->font().underline());
            QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
            QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        }
    }

    void ClickOnALinkOpensItsTargetAndTheBoxStays() {
        UrlCatcher catcher;
        // Takes over the file scheme, so the clicks below are recorded and no outside program is
        // started.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
        m_about->ShowAbout();
        QVERIFY(QTest::qWaitForWindowExposed(m_about.get()));
        auto* site = m_about->findChild<TLinkLabel*>(QStringLiteral("URLLabel"));
        auto* designer = m_about->findChild<TLinkLabel*>(QStringLiteral("Label4"));
        QTest::mouseClick(site, Qt::LeftButton);
        QTest::mouseClick(designer, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        // Comparing whole lists fixes the number and the order as well: one request for each
        // click, the web site first.
        QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(site->Hint()), QUrl(designer->Hint())}));
        QVERIFY(m_about->isVisible());
    }

    void OkEnterAndEscapeOnlyHide_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("OK") << 0;
        QTest::newRow("Enter") << 1;
        QTest::newRow("Escape") << 2;
    }
    void OkEnterAndEscapeOnlyHide() {
        QFETCH(int, how);
        // The second round shows the same object again, which works only if the first round hid
        // the box and did not destroy it.
        for (int round = 0; round < 2; ++round) {
            m_about->ShowAbout();
            QVERIFY(QTest::qWaitForWindowExposed(m_about.get()));
            auto* ok = m_about->findChild<QPushButton*>(QStringLiteral("Button1"));
            if (how == 0) {
                QTest::mouseClick(ok, Qt::LeftButton);
            } else {
                // The key goes to the box itself and not to the button, as when the user presses
                // it without choosing a control first.
                QTest::keyClick(m_about.get(), how == 1 ? Qt::Key_Return : Qt::Key_Escape);
            }
            QVERIFY(!m_about->isVisible());
        }
    }

    void ShowingAgainKeepsOneBox() {
        m_about->ShowAbout();
        // The place is noted while the box is showing, so the second call must neither move it nor
        // hide it.
        const QPoint place = m_about->pos();
        m_about->ShowAbout();
        QVERIFY(m_about->isVisible());
        QCOMPARE(m_about->pos(), place);
    }

    void HelpMenuOfTheMainWindowShowsTheBox() {
        // state and dialogs are declared before the form that receives them, so they are destroyed
        // after it.
        orvimo::MainState state;
        orvimo::test::ScriptedDialogs dialogs;
        orvimo::TMainForm mainForm(state, dialogs, m_dir.path());
        // Only the About box is handed over; the other members of the argument keep their
        // defaults. The test goes on owning the box through m_about.
        mainForm.SetWindows({.AboutForm = m_about.get()});
        mainForm.About1->trigger();
        QVERIFY(m_about->isVisible());
        QVERIFY(mainForm.isEnabled()); // the box is modeless
    }

private:
    // Declared before m_about so that the directory outlives the box. It is shared by all the
    // tests, while the box is rebuilt for each.
    QTemporaryDir m_dir;
    std::unique_ptr<TAboutForm> m_about;
};

// The moc output has to be included after this because the Q_OBJECT classes are defined in a
// source file, not in a header.
ORVIMO_GUI_TEST_MAIN(AboutTest)
#include "About_test.moc"
