// Every file dialog, message box, confirmation and colour dialog of the program goes through
// this interface, so that tests can answer them. The real one uses Qt's dialogs.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

class QWidget;

namespace orvimo {

// One entry of a file dialog's type list: "GBA/NDS ROMs (*.gba;*.nds)" with "*.gba;*.nds".
struct FileFilter {
    QString Description;
    QString Patterns; // separated by ';'
    bool operator==(const FileFilter&) const = default;
};

// What the program asks for; `Name` is the dialog's own name ("OpenFile", "SaveACT", ...),
// so that a scripted answer can tell them apart.
struct FileRequest {
    QString Name;
    QList<FileFilter> Filters;
    QString DefaultExtension; // added to a name typed without one; empty for none
    QString InitialPath;      // the name chosen last time, if any
    // Save dialogs ask before an existing file is replaced, unless the name chosen is only the
    // base of other names (the extraction's) and is never written itself.
    bool ConfirmOverwrite = true;
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A full path, or nothing when the user cancels.
    virtual std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) = 0;
    // The open dialog for pictures, with a preview of the chosen one.
    virtual std::optional<QString> OpenPicture(QWidget* parent, const FileRequest& request) = 0;

    // A plain message box with an OK button, titled with the application's title.
    virtual void Message(QWidget* parent, const QString& text) = 0;
    // The error box: error symbol, OK button, the application's title.
    virtual void Error(QWidget* parent, const QString& text) = 0;
    // Yes/No; true for Yes.
    virtual bool Confirm(QWidget* parent, const QString& title, const QString& text) = 0;
    // The colour dialog with its custom-colour part shown; colours are red | green << 8 |
    // blue << 16. Nothing when the user cancels.
    virtual std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) = 0;
};

} // namespace orvimo
