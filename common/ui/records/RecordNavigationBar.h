#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class RecordNavigationBar;
}

// The bar along the bottom of a record window (picStatBox): cmdFirst, cmdPrevious, the status
// line lblStatus, cmdNext, cmdLast and cmdAdd, 300 twips high. The Add button stands at the
// right edge and the status line takes the room between the two pairs of arrows.
class RecordNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit RecordNavigationBar(QWidget* parent = nullptr);
    ~RecordNavigationBar() override;

    QString status() const;
    void setStatus(const QString& text);
    // First and Previous; Next and Last. Add is always enabled.
    void enableBackward(bool enabled);
    void enableForward(bool enabled);

Q_SIGNALS:
    void firstClicked();
    void previousClicked();
    void nextClicked();
    void lastClicked();
    void addClicked();

private:
    std::unique_ptr<Ui::RecordNavigationBar> ui;
};
