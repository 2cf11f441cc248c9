// The real dialog service on Qt's dialogs.
#include "QtDialogService.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace orvimo {
namespace {

// Trims each part and drops blank ones, so "*.gba; ;*.nds" gives "*.gba" and "*.nds". A blank
// string gives an empty list, which QtNameFilter replaces with "*".
QStringList SplitPatterns(const QString& patterns) {
    QStringList result;
    for (const QString& part : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty()) {
            result << pattern;
        }
    }
    return result;
}

// The description without a trailing "(patterns)" that repeats the entry's own patterns.
QString BareDescription(const QString& description, const QStringList& patterns) {
    const QString text = description.trimmed();
    // The last parenthesis counts, so "Maps (old) (*.map)" can lose only its final pair.
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0 || !text.endsWith(QLatin1Char(')'))) {
        return text;
    }
    // For "ROMs (*.gba;*.nds)" open is 5 and the size 18, so 11 characters from index 6 are taken:
    // the text between the parentheses.
    const QString inside = text.mid(open + 1, text.size() - open - 2);
    QStringList shown;
    for (const QString& part :
         inside.split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts)) {
        shown << part;
    }
    // The lists must agree in order and case. The patterns are compared as the entry gives them,
    // before QtNameFilter turns "*.*" into "*", so "All files (*.*)" is still recognised as a
    // repetition. A remark such as "Maps (old)" stays whole.
    return shown == patterns ? text.left(open).trimmed() : text;
}

// The part shared by the three file methods, which set the accept and file modes before they call
// it. Cancelling and an empty selection both give nullopt, so a caller sees one kind of "no file".
std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileRequest& request) {
    // Without a type list of its own the dialog keeps Qt's "All Files (*)", so that its type
    // box is not left empty.
    if (!request.Filters.isEmpty()) {
        dialog.setNameFilters(QtNameFilters(request.Filters));
    }
    QString extension = request.DefaultExtension;
    // The suffix is wanted without its dot: ".gba" and "..gba" both become "gba". An empty
    // extension leaves the dialog with no suffix to append.
    while (extension.startsWith(QLatin1Char('.'))) {
        extension.remove(0, 1);
    }
    dialog.setDefaultSuffix(extension);
    if (!request.InitialPath.isEmpty()) {
        dialog.selectFile(request.InitialPath);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) {
        return std::nullopt;
    }
    return chosen.front();
}

// Shows the chosen picture scaled into the preview, with its size in pixels under it.
void ShowPreview(QLabel& picture, QLabel& caption, const QString& path) {
    // Cleared before anything can fail, so a folder or an unreadable file leaves an empty preview
    // and not the previous picture.
    picture.clear();
    caption.clear();
    QImageReader reader(path);
    // The size is asked for before decoding, because the scaling has to be settled before read().
    // A format that cannot tell its size up front gets no preview.
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid()) {
        return;
    }
    const QSize box = picture.size();
    // Pictures are only ever shrunk: 640 x 320 becomes 160 x 80 in the 160 x 160 box, while a 16 x
    // 16 icon keeps its size.
    if (size.width() > box.width() || size.height() > box.height()) {
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio));
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        return;
    }
    picture.setPixmap(QPixmap::fromImage(image));
    // Uses the size from the reader and not that of the image, which may have been scaled down.
    caption.setText(QStringLiteral("(%1 x %2)").arg(size.width()).arg(size.height()));
}

} // namespace

QString QtNameFilter(const FileFilter& filter) {
    const QStringList patterns = SplitPatterns(filter.Patterns);
    QStringList applied;
    for (const QString& pattern : patterns) {
        applied << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    // An entry without patterns shows every file: the description "Any" alone becomes "Any (*)".
    if (applied.isEmpty()) {
        applied << QStringLiteral("*");
    }
    const QString description = BareDescription(filter.Description, patterns);
    return description + QStringLiteral(" (") + applied.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QStringList QtNameFilters(const QList<FileFilter>& filters) {
    QStringList result;
    for (const FileFilter& filter : filters) {
        result << QtNameFilter(filter);
    }
    return result;
}

std::optional<QString> QtDialogService::OpenFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, request);
}

std::optional<QString> QtDialogService::SaveFile(QWidget* parent, const FileRequest& request) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative one, hence the inverted flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.ConfirmOverwrite);
    return RunFileDialog(dialog, request);
}

std::optional<QString> QtDialogService::OpenPicture(QWidget* parent, const FileRequest& request) {
    // The preview needs Qt's own dialog: a native one takes no extra widgets.
    QFileDialog dialog(parent);
    // Set before the layout is asked for below, since the grid exists only once the dialog is
    // built from Qt's own widgets.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);

    // The dialog owns the preview and, through it, the layout and labels, so all of them go when
    // the dialog leaves the scope.
    auto* preview = new QWidget(&dialog);
    auto* column = new QVBoxLayout(preview);
    auto* picture = new QLabel(preview);
    picture->setObjectName(QStringLiteral("PicturePreview"));
    // ShowPreview takes this size as its box, so it must not depend on the layout or on the
    // picture shown.
    picture->setFixedSize(160, 160);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFrameShape(QFrame::StyledPanel);
    auto* caption = new QLabel(preview);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    column->addWidget(caption);
    column->addStretch();
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        // Column indexes start at 0, so columnCount() names a new column right of the existing
        // ones; the preview spans all rows there.
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    // With the preview as context the connection ends when it is destroyed. The captured labels
    // are its children, so the lambda is not called after they are gone.
    QObject::connect(
        &dialog, &QFileDialog::currentChanged, preview,
        [picture, caption](const QString& path) { ShowPreview(*picture, *caption, path); });
    return RunFileDialog(dialog, request);
}

void QtDialogService::Message(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, m_title, text, QMessageBox::Ok, parent);
    box.exec();
}

void QtDialogService::Error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, m_title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool QtDialogService::Confirm(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Enter answers Yes, while Escape or closing the box answers No, so only a deliberate answer
    // confirms.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Colours are packed with red in the lowest byte, then green, then blue: 0xFF8000 is red 0, green
// 128, blue 255. The top byte is ignored on the way in and 0 in the result; cancelling gives
// nullopt, which differs from choosing black, 0.
std::optional<uint32_t> QtDialogService::ChooseColor(QWidget* parent, uint32_t initial) {
    // Qt's own colour dialog always shows its custom colours, which it keeps for the run.
    QColorDialog dialog(QColor(static_cast<int>(initial & 0xFF),
                               static_cast<int>((initial >> 8) & 0xFF),
                               static_cast<int>((initial >> 16) & 0xFF)),
                        parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    const QColor chosen = dialog.selectedColor();
    return static_cast<uint32_t>(chosen.red()) | static_cast<uint32_t>(chosen.green()) << 8 |
           static_cast<uint32_t>(chosen.blue()) << 16;
}

} // namespace orvimo
