// The real dialog service: Qt's file, message and colour dialogs.
#pragma once

#include "DialogService.h"

#include <QString>
#include <QStringList>

namespace orvimo {

// The name filter that Qt shows and applies for one entry of a type list: the description
// once, then the patterns, space-separated, in parentheses. A description that already ends
// in its patterns ("GBA/NDS ROMs (*.gba;*.nds)") is not given them twice. "*.*" stands for
// every file, also those without a dot in their name.
QString QtNameFilter(const FileFilter& filter);
QStringList QtNameFilters(const QList<FileFilter>& filters);

class QtDialogService : public DialogService {
public:
    explicit QtDialogService(QString title) : m_title(std::move(title)) {}

    std::optional<QString> OpenFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> SaveFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> OpenPicture(QWidget* parent, const FileRequest& request) override;
    void Message(QWidget* parent, const QString& text) override;
    void Error(QWidget* parent, const QString& text) override;
    bool Confirm(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t initial) override;

private:
    QString m_title;
};

} // namespace orvimo
