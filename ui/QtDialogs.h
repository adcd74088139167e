#pragma once

#include "ui/Dialogs.h"

namespace mervaro {

// The window's boxes and pickers as Qt shows them: the platform's own file dialogs and
// folder chooser where it has them.
class QtDialogs final : public Dialogs {
public:
    void showError(QWidget* parent, const QString& text) override;
    void showNotice(const QString& text) override;
    std::optional<QString> runFileDialog(QWidget* parent, const FileDialog& dialog) override;
    QString chooseFolder(QWidget* parent, const QString& title,
                         QFileDialog::Options options) override;
};

}  // namespace mervaro
