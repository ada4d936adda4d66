#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

// Stand-in for a dialog that a later subsystem builds. Its inputs and results are Qt
// properties named as the dialog's own; it records each input set and each modal show, and
// a modal show returns at once with the results left as they are.
class PlaceholderDialog final : public QDialog {
public:
    explicit PlaceholderDialog(const QString& name);

    int exec() override;

    QStringList calls;
    // What happens while it is shown, as what the user might do meanwhile.
    std::function<void()> whileShown;

protected:
    bool event(QEvent* event) override;
};
