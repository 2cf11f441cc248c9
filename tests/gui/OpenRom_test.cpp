// Opening a ROM: the load, the scan with its progress window and the first filtering into the
// result list; the first open against a later one; a load that fails leaving the ROM open
// before it whole; the real ROMs of the shared test data against a scan written out here.
#include "AppWindows.h"
#include "GuiTestMain.h"
#include "ListBox.h"
#include "RadioGroup.h"
#include "RomFixture.h"
#include "SpinEdit.h"
#include "StatusPanels.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFile>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <unistd.h>

using namespace orvimo;
using orvimo::test::AppWindows;
using orvimo::test::Panels;
using orvimo::test::RomBuilder;
using orvimo::test::Rows;
using orvimo::test::TileBytes;

namespace {

// Three pointed blocks and one that no pointer names.
TArr ThreeBlockRom(uint32_t seed) {
    // All four sizes are multiples of 32 and within the default range, so the missing pointer
    // alone keeps the block at 0x3000 out of the list. The callers' seeds 1 and 7 use 1 to 4 and 7
    // to 10, so no block shares a seed with one of the other ROM.
    RomBuilder rom(0x4000);
    rom.PutBlock(0x1000, TileBytes(2048, seed));
    rom.PutBlock(0x2000, TileBytes(1024, seed + 1));
    rom.PutBlock(0x2800, TileBytes(64, seed + 2));
    rom.PutBlock(0x3000, TileBytes(512, seed + 3));
    rom.PutPointer(0x10, 0x1000);
    rom.PutPointer(0x14, 0x2000);
    rom.PutPointer(0x18, 0x2800);
    return rom.Bytes();
}

// What a user sees of an open ROM and what the commands after the load work on.
struct Snapshot {
    QString RomFileName;
    TArr RomImage;
    uint32_t RomSize = 0;
    std::vector<uint8_t> PointerMap;
    // Addresses, not contents, and the snapshot owns none of them. Two snapshots agree when the
    // same block objects stand in the same order, so a list rebuilt from equal data at other
    // addresses counts as a change.
    std::vector<TLZElem*> Blocks;
    std::vector<TLZElem*> Shown;
    QString Caption;
    QStringList Rows;
    QStringList Panels;
    std::vector<int> Selected;
    int Current = -1;

    static Snapshot Of(const AppWindows& app) {
        Snapshot s;
        s.RomFileName = app.State.RomFileName;
        s.RomImage = app.State.RomImage;
        s.RomSize = app.State.RomSize;
        s.PointerMap = app.State.PointerMap;
        for (TLZElem* b = app.State.FoundBlockList.First; b != nullptr; b = b->Next) {
            s.Blocks.push_back(b);
        }
        // ShownCount says how many entries at the front are in force; what stands behind them in
        // ShownBlocks is left out of the comparison.
        s.Shown.assign(app.State.ShownBlocks.begin(),
                       app.State.ShownBlocks.begin() + app.State.ShownCount);
        s.Caption = app.MainForm->windowTitle();
        // The leading :: is needed because the fields Rows and Panels hide the helper functions of
        // the same names inside this struct.
        s.Rows = ::Rows(*app.MainForm);
        s.Panels = ::Panels(*app.MainForm);
        s.Selected = app.MainForm->SelectedRows();
        s.Current = app.MainForm->CurrentRow();
        return s;
    }
    // The default compares field by field, so a new field is covered as soon as it is declared,
    // provided Of() fills it in.
    bool operator==(const Snapshot&) const = default;
};

// Counts the paints of a widget and what stood around it at each.
class PaintProbe : public QObject {
public:
    // The watched widget must outlive the probe, whose destructor takes the filter off again. In
    // the test below the probe is declared after the windows and so is destroyed before them.
    PaintProbe(QWidget& watched, std::function<void()> atPaint)
        : m_watched(watched), m_atPaint(std::move(atPaint)) {
        m_watched.installEventFilter(this);
    }
    ~PaintProbe() override { m_watched.removeEventFilter(this); }

protected:
    // Runs before the widget gets the event, so the callback sees the windows as they stand when
    // the paint begins. Returning false lets the paint go on to the widget; true would swallow it.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_watched && event->type() == QEvent::Paint) {
            m_atPaint();
        }
        return false;
    }

private:
    QWidget& m_watched;
    std::function<void()> m_atPaint;
};

} // namespace

class OpenRomTest : public QObject {
    Q_OBJECT
private slots:
    void ListsThePointedBlocks() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), ThreeBlockRom(1)));

        QCOMPARE(app.Dialogs.Errors(), QStringList());
        QCOMPARE(app.Dialogs.Requests(test::DialogKind::OpenFile).at(0).Filters,
                 (QList<FileFilter>{
                     {QStringLiteral("GBA/NDS ROMs (*.gba;*.nds)"), QStringLiteral("*.gba;*.nds")},
                     {QStringLiteral("All files"), QStringLiteral("*.*")}}));
        QCOMPARE(app.MainForm->windowTitle(), QStringLiteral("Orvimo 2 | a.gba"));
        QCOMPARE(app.State.RomFileName, app.FilePath(QStringLiteral("a.gba")));
        QCOMPARE(app.State.RomSize, 0x4000u);
        // The map has one entry for each whole word of the ROM: 0x4000 / 4 = 0x1000.
        QCOMPARE(app.State.PointerMap.size(), size_t{0x1000});
        QCOMPARE(Rows(*app.MainForm),
                 (QStringList{QStringLiteral("00001000:2048"), QStringLiteral("00002000:1024"),
                              QStringLiteral("00002800:64")}));
        // The first panel counts shown against found: the scan finds the block at 0x3000 as well,
        // and the pointer filter drops it, hence 3 of 4.
        QCOMPARE(Panels(*app.MainForm), (QStringList{QStringLiteral("Shown elements: 3/4"),
                                                     QStringLiteral("ptReference: F8000000"),
                                                     QStringLiteral("Size divisor: 32"),
                                                     QStringLiteral("Size range: 32 - 8388608")}));
        QCOMPARE(app.MainForm->CurrentRow(), 0);
        QCOMPARE(app.MainForm->SelectedRows(), std::vector<int>{0});
        for (QWidget* control : std::initializer_list<QWidget*>{
                 app.MainForm->ExtractButton, app.MainForm->ExtractRawButton,
                 app.MainForm->InsertButton, app.MainForm->VisRad, app.MainForm->ListBox1}) {
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        }
        QVERIFY(app.MainForm->Filters1->menuAction()->isEnabled());
        QVERIFY(app.MainForm->isEnabled());
        QVERIFY(!app.ProgressForm->isVisible());
        // The scan measured what decoding stores later. The first row's block was decoded when
        // the open drew it in the view; what the scan stored for it is what the stream test
        // measures.
        for (TLZElem* block = app.State.FoundBlockList.First; block; block = block->Next) {
            if (block == app.State.ShownBlocks[0]) {
                QVERIFY(block->Decoded);
                QCOMPARE(
                    int64_t(block->CompressedSize),
                    int64_t(CheckLZStream(app.State.RomImage, block->Offset, app.State.RomSize)));
                continue;
            }
            // Read before DecodeOnFirstUse, since decoding stores the size again. The equality
            // afterwards shows that the scan and the real decoding count the same bytes of the
            // stream, and the check of Decoded that the open had not decoded this block already.
            const uint32_t measured = block->CompressedSize;
            QVERIFY(!block->Decoded);
            DecodeOnFirstUse(*block, app.State.RomImage);
            QCOMPARE(block->CompressedSize, measured);
        }
    }

    void CancelChangesNothing() {
        AppWindows app;
        app.Dialogs.AnswerCancel();
        app.MainForm->OpenRom->trigger();
        QCOMPARE(app.MainForm->windowTitle(), QStringLiteral("Orvimo 2"));
        QVERIFY(!app.MainForm->ListBox1->isEnabled());
        QVERIFY(!app.MainForm->Filters1->menuAction()->isEnabled());
        QCOMPARE(Panels(*app.MainForm), QStringList(4, QString()));
        QVERIFY(app.State.RomFileName.isEmpty());
    }

    // At the first open the view controls have nothing chosen, so each runs its handler; a
    // later open finds them holding the settings' values already, and only the palette is
    // reset.
    void FirstOpenAgainstALaterOne() {
        // Each setting differs from what its control starts with, the groups at -1 and the width
        // at 16, so each must change once. BPP=8 becomes index 1 and PixelSize=3 index 2, by their
        // places among 4BPP, 8BPP and x1, x2, x3.
        AppWindows app("[Visualization]\r\nType=1\r\nBPP=8\r\nPixelSize=3\r\nHexTextMode=1\r\n"
                       "PitureWidth=20\r\n");
        TMainForm& form = *app.MainForm;
        QSignalSpy vis(form.VisRad, &TRadioGroup::Click);
        QSignalSpy bpp(form.BPPRad, &TRadioGroup::Click);
        QSignalSpy pix(form.PixRad, &TRadioGroup::Click);
        QSignalSpy hex(form.HexTexRad, &TRadioGroup::Click);
        QSignalSpy width(form.WidEdit, &TSpinEdit::Change);
        QSignalSpy listClicks(form.ListBox1, &TListBox::Click);
        TPalette grey256{};
        MakeGrayPal256(grey256);

        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), ThreeBlockRom(1)));
        for (QSignalSpy* spy : {&vis, &bpp, &pix, &hex, &width}) {
            QCOMPARE(spy->count(), 1);
        }
        // The open itself makes row 0 current and selected, and that must not count as a click in
        // the list.
        QCOMPARE(listClicks.count(), 0);
        QCOMPARE(form.VisRad->ItemIndex(), 1);
        QCOMPARE(form.BPPRad->ItemIndex(), 1);
        QCOMPARE(form.PixRad->ItemIndex(), 2);
        QCOMPARE(form.HexTexRad->ItemIndex(), 1);
        QCOMPARE(form.WidEdit->Value(), 20);
        QVERIFY(app.State.Palette == grey256);

        // Alters the palette and, on the next line, the current row, so that the second open has
        // something to reset. Otherwise the checks at the end would pass on what the first open
        // left.
        app.State.Palette[5] = {1, 2, 3, 0};
        form.ListBox1->setCurrentIndex(form.ListBox1->model()->index(2, 0));
        app.OpenRom(app.WriteFile(QStringLiteral("b.nds"), ThreeBlockRom(7)));
        // The spies are not cleared in between, so a count still at 1 means that the second open
        // fired none of them.
        for (QSignalSpy* spy : {&vis, &bpp, &pix, &hex, &width}) {
            QCOMPARE(spy->count(), 1);
        }
        QCOMPARE(listClicks.count(), 0);
        QCOMPARE(form.windowTitle(), QStringLiteral("Orvimo 2 | b.nds"));
        QVERIFY(app.State.Palette == grey256);
        QCOMPARE(form.CurrentRow(), 0);
        QCOMPARE(form.SelectedRows(), std::vector<int>{0});
    }

    // The ROM open before is kept whole: its bytes, name, caption, pointer map, blocks, the
    // rows with their selection and current row, and the status bar.
    void FailedLoadLeavesTheOpenRomWhole_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << 0 << QStringLiteral("No such file or directory");
        QTest::newRow("a folder, readable but not writable as a file")
            << 1 << QStringLiteral("Is a directory");
        QTest::newRow("read-only") << 2 << QStringLiteral("Permission denied");
        QTest::newRow("larger than 4 GiB - 1")
            << 3 << QStringLiteral("The file is larger than 4 GiB - 1 bytes");
    }
    void FailedLoadLeavesTheOpenRomWhole() {
        QFETCH(int, kind);
        QFETCH(QString, reason);
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("first.gba"), ThreeBlockRom(1)));
        TListBox& list = *app.MainForm->ListBox1;
        // The open left row 0 selected and current. Select adds row 2 to it, and NoUpdate moves
        // the current row to 1 without touching the selection. Rows 0 and 2 selected with row 1
        // current is a state that a refilled list would not show.
        list.selectionModel()->select(list.model()->index(2, 0), QItemSelectionModel::Select);
        list.selectionModel()->setCurrentIndex(list.model()->index(1, 0),
                                               QItemSelectionModel::NoUpdate);
        const Snapshot before = Snapshot::Of(app);

        QString path = app.FilePath(QStringLiteral("second.gba"));
        switch (kind) {
        case 1:
            QVERIFY(QDir().mkdir(path));
            break;
        case 2:
            // Permission bits do not hold root back, so for root the open would succeed and the
            // case would test nothing.
            if (geteuid() == 0) {
                QSKIP("root may write every file; the folder case fails for everyone");
            }
            app.WriteFile(QStringLiteral("second.gba"), ThreeBlockRom(9));
            // The owner can still read the file, so the expected refusal comes from the load
            // asking for write access as well.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
            break;
        case 3: {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The size is 4294967296, one byte more than the 32-bit RomSize can hold. The shift is
            // done in 64 bits because a 32-bit int cannot be shifted that far.
            QVERIFY(file.resize(qint64{1} << 32)); // sparse: nothing is written
            break;
        }
        // Kind 0 makes nothing at the path, which is what the missing case needs.
        default:
            break;
        }
        app.OpenRom(path);

        // The two-argument arg() puts both texts in at once, so a % in the path is not taken for a
        // place marker.
        QCOMPARE(app.Dialogs.Errors(),
                 QStringList{QStringLiteral("Cannot open file \"%1\". %2.").arg(path, reason)});
        QVERIFY(Snapshot::Of(app) == before);
        QVERIFY(app.MainForm->isEnabled());
        QVERIFY(!app.ProgressForm->isVisible());
    }

    // No whole word: nothing to point at and nothing to scan; the list is empty and the
    // progress window is not shown.
    void RomWithoutAWholeWord_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("1 byte") << 1;
        QTest::newRow("3 bytes") << 3;
        QTest::newRow("one word") << 4;
        QTest::newRow("4n + 2") << 6;
    }
    void RomWithoutAWholeWord() {
        QFETCH(int, size);
        AppWindows app;
        // A ROM with rows is opened first, so the empty list afterwards is the work of the second
        // open and not left from the start.
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), ThreeBlockRom(1)));
        // Each byte is 0x10, so from four bytes up the first word looks like a block header: type
        // 0x10 and size 0x101010 = 1052688, inside the accepted range. At most two bytes follow
        // it, too few for such a stream, so no block may be found.
        const TArr bytes(static_cast<size_t>(size), 0x10);
        app.OpenRom(app.WriteFile(QStringLiteral("tiny.gba"), bytes));

        QCOMPARE(app.Dialogs.Errors(), QStringList());
        QCOMPARE(app.State.RomSize, static_cast<uint32_t>(size));
        // Integer division drops the partial word: 3 bytes give no entry, 4 and 6 bytes give one.
        QCOMPARE(app.State.PointerMap.size(), static_cast<size_t>(size / 4));
        QCOMPARE(app.State.FoundBlockList.Count, 0u);
        QCOMPARE(app.State.ShownCount, 0u);
        QCOMPARE(Rows(*app.MainForm), QStringList());
        QCOMPARE(app.MainForm->StatBar->PanelText(0), QStringLiteral("Shown elements: 0/0"));
        QCOMPARE(app.MainForm->CurrentRow(), -1);
        QVERIFY(app.MainForm->isEnabled());
        QVERIFY(!app.ProgressForm->isVisible());
        QVERIFY(app.ProgressForm->Gauge1()->PercentDone() <= 100);
    }

    // The pointer map is built from the ptReference in force at the load; the alignment test
    // is made on the word, and a target in the last, partial word marks nothing.
    void PointerMapAtTheLoad_data() {
        QTest::addColumn<QByteArray>("ptReference");
        QTest::addColumn<QList<uint32_t>>("words");
        QTest::addColumn<QStringList>("rows");
        const QString first = QStringLiteral("00000100:64");
        // 0x08000100 + 0xF8000000 wraps at 32 bits to 0x100, the block's offset, and marks entry
        // 0x100 / 4 = 0x40.
        QTest::newRow("pointer") << QByteArray("F8000000") << QList<uint32_t>{0x08000100}
                                 << QStringList{first};
        // 0x08000102 would lead to 0x102 and the same entry 0x40, but the word itself leaves 2
        // when divided by 4 and is passed over.
        QTest::newRow("word no multiple of 4")
            << QByteArray("F8000000") << QList<uint32_t>{0x08000102} << QStringList{};
        // The sum is 0x102 here, yet the word is a multiple of 4, and 0x102 / 4 still gives entry
        // 0x40. Testing the sum instead of the word would lose this row.
        QTest::newRow("ptReference 2 above marks the word holding the target")
            << QByteArray("F8000002") << QList<uint32_t>{0x08000100} << QStringList{first};
        // The target 0x1000 lies inside the 0x1002 bytes, but 0x1000 / 4 = 0x400 is one past the
        // last entry of the map.
        QTest::newRow("target in the partial last word")
            << QByteArray("F8000000") << QList<uint32_t>{0x08001000} << QStringList{};
        QTest::newRow("target past the end")
            << QByteArray("F8000000") << QList<uint32_t>{0x08001004, 0x09000100} << QStringList{};
    }
    void PointerMapAtTheLoad() {
        QFETCH(QByteArray, ptReference);
        QFETCH(QList<uint32_t>, words);
        QFETCH(QStringList, rows);
        AppWindows app("[Filters]\r\nPtReference=" + ptReference + "\r\n");
        RomBuilder rom(0x1002); // 4n + 2 bytes: 0x400 whole words
        // A size of 64 passes the size filters, so the pointer map alone decides whether the row
        // appears.
        rom.PutBlock(0x100, TileBytes(64, 3));
        for (qsizetype i = 0; i < words.size(); ++i) {
            rom.PutWord(static_cast<uint32_t>(0x20 + 4 * i), words[i]);
        }
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), rom.Bytes()));
        QCOMPARE(app.State.PointerMap.size(), size_t{0x400});
        QCOMPARE(Rows(*app.MainForm), rows);
    }

    // The progress window appears and repaints while the main window is disabled; input that
    // waits for any window meanwhile, the About box's included, is dropped, and input after
    // the scan is taken again.
    void NoWindowTakesInputWhileTheScanRuns() {
        AppWindows app;
        app.OpenRom(app.WriteFile(QStringLiteral("a.gba"), ThreeBlockRom(1)));
        app.AboutForm->ShowAbout();
        QVERIFY(QTest::qWaitForWindowExposed(app.AboutForm.get()));
        RomBuilder big(1 << 20); // 2^18 words: the scan reports its progress on the way
        big.PutBlock(0x80000, TileBytes(4096, 5));
        big.PutPointer(0x40, 0x80000);
        const QString path = app.WriteFile(QStringLiteral("big.gba"), big.Bytes());

        int paints = 0;
        bool aloneAtEveryPaint = true;
        PaintProbe probe(*app.ProgressForm->Gauge1(), [&] {
            ++paints;
            // Once false, the flag stays false, so a single paint with the main window enabled is
            // enough to fail. The paints are counted as well, because with none at all the flag
            // would stay true.
            aloneAtEveryPaint =
                aloneAtEveryPaint && app.ProgressForm->isVisible() && !app.MainForm->isEnabled();
        });
        auto* ok = app.AboutForm->findChild<QPushButton*>(QStringLiteral("Button1"));
        QVERIFY(ok != nullptr);
        const QPointF centre = QRectF(ok->rect()).center();
        // Posted events wait in the queue until events are processed, so they are pending when the
        // scan starts; sent ones would act before the open. The queue takes ownership of the event
        // objects.
        QCoreApplication::postEvent(ok, new QMouseEvent(QEvent::MouseButtonPress, centre, centre,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(ok, new QMouseEvent(QEvent::MouseButtonRelease, centre, centre,
                                                        Qt::LeftButton, {}, {}));
        QCoreApplication::postEvent(app.AboutForm.get(),
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        app.OpenRom(path);
        // Delivers whatever is still queued: input that was put off rather than dropped would
        // reach the About box here, before its visibility is checked.
        QCoreApplication::processEvents();

        QVERIFY(paints > 0);
        QVERIFY(aloneAtEveryPaint);
        QCOMPARE(app.ProgressForm->Gauge1()->PercentDone(), 100);
        QVERIFY(!app.ProgressForm->isVisible());
        QVERIFY(app.MainForm->isEnabled());
        QVERIFY(app.AboutForm->isVisible());
        QCOMPARE(Rows(*app.MainForm), QStringList{QStringLiteral("00080000:4096")});

        // The same key now closes the box, which shows that input is taken again and that the
        // earlier Escape would have had an effect had it arrived.
        QTest::keyClick(app.AboutForm.get(), Qt::Key_Escape);
        QVERIFY(!app.AboutForm->isVisible());
    }

    // Each real ROM of the shared test data, opened through the menu, lists what a scan and
    // a pointer map written out plainly here give, with the default filters and with none.
    void RealRomsAgainstAPlainScan() {
        const std::vector<std::filesystem::path> roms = test::SharedRoms();
        if (roms.empty()) {
            QSKIP("the shared test data has no ROMs here");
        }
        // One set of windows serves all the ROMs, so each open after the first also has to replace
        // the contents of the ROM before it.
        AppWindows app;
        for (const std::filesystem::path& rom : roms) {
            const QString path = QString::fromStdString(rom.string());
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray raw = file.readAll();
            const TArr bytes(raw.begin(), raw.end());

            std::vector<bool> pointed(bytes.size() / 4);
            for (size_t j = 0; j < pointed.size(); ++j) {
                // Little-endian: the bytes 00 01 00 08 give 0x08000100. The top byte is made
                // unsigned before its shift, because from 0x80 up it would reach the sign bit of
                // an int.
                const uint32_t w = bytes[4 * j] | bytes[4 * j + 1] << 8 | bytes[4 * j + 2] << 16 |
                                   uint32_t(bytes[4 * j + 3]) << 24;
                const uint32_t t = w + 0xF8000000u;
                // The sum wraps at 32 bits, so a small word such as 0x100 ends at 0xF8000100 and
                // fails the size test in a ROM shorter than that. The last condition covers a
                // target in a partial word at the end, which has no entry.
                if (w % 4 == 0 && t < bytes.size() && t / 4 < pointed.size()) {
                    pointed[t / 4] = true;
                }
            }
            QStringList all;
            QStringList filtered;
            for (size_t k = 0; k + 4 <= bytes.size(); k += 4) {
                // A header is four bytes at a multiple of 4: 0x10, then the size in 24 bits, low
                // byte first. CheckLZStream, where 0 means no usable stream, is the program's own;
                // what is worked out separately here is the walk, the bounds and the filters.
                const uint32_t size = bytes[k + 1] | bytes[k + 2] << 8 | bytes[k + 3] << 16;
                if (bytes[k] != 0x10 || size < 1 || size > 8388608 ||
                    CheckLZStream(bytes, static_cast<uint32_t>(k),
                                  static_cast<int64_t>(bytes.size())) == 0) {
                    continue;
                }
                // An offset of 0x1A40 with 64 bytes gives "00001A40:64", the form of the list's
                // rows: eight upper-case hex digits and a decimal size.
                const QString row =
                    QStringLiteral("%1:%2").arg(k, 8, 16, QLatin1Char('0')).toUpper().arg(size);
                all << row;
                // The default filters ask for a pointer, at least 32 bytes and a multiple of 32.
                // Their upper limit of 8388608 was applied to every block above.
                if (pointed[k / 4] && size >= 32 && size % 32 == 0) {
                    filtered << row;
                }
            }

            // Drops what earlier ROMs left in the record, so that the empty error list speaks for
            // this one.
            app.Dialogs.Clear();
            app.OpenRom(path);
            QCOMPARE(app.Dialogs.Errors(), QStringList());
            QCOMPARE(app.State.RomSize, static_cast<uint32_t>(bytes.size()));
            QCOMPARE(Rows(*app.MainForm), filtered);
            QCOMPARE(app.MainForm->StatBar->PanelText(0),
                     QStringLiteral("Shown elements: %1/%2").arg(filtered.size()).arg(all.size()));
            app.MainForm->Minimalfiltering1->trigger();
            QCOMPARE(Rows(*app.MainForm), all);
            // The filters stay with the windows, which serve the next ROM too. They are put back
            // here because its first list is compared with the result of the default filters.
            app.MainForm->Defaultfiltering1->trigger();
            qInfo("%s: %lld blocks, %lld with the default filters", rom.filename().c_str(),
                  static_cast<long long>(all.size()), static_cast<long long>(filtered.size()));
        }
    }
};

ORVIMO_GUI_TEST_MAIN(OpenRomTest)
#include "OpenRom_test.moc"
