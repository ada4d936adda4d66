#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class ClientHeader;
}

// The header of a client's row editor: the client's name, Social Security number and
// driver's licence number, read-only, above a separator line.
class ClientHeader : public QWidget {
    Q_OBJECT
public:
    explicit ClientHeader(QWidget* parent = nullptr);
    ~ClientHeader() override;

    // Shows the client whose key is given, as basDatabase::GetClientInfo reads it; a client that
    // cannot be read leaves the header empty.
    void showClient(const QString& clientID);

private:
    std::unique_ptr<Ui::ClientHeader> ui;
};
