#pragma once

#include <QToolBox>

class QListWidget;

// The view bar: the groups "Views" and "Reports", whose items open the data windows and
// start the reports. Only a click on an item runs a command; the item is named by its key.
class ViewBar final : public QToolBox {
    Q_OBJECT
public:
    explicit ViewBar(QWidget* parent = nullptr);

    // The list of a group ("Views", "Reports").
    QListWidget* group(const QString& caption) const;

Q_SIGNALS:
    void itemClicked(const QString& key);
};
