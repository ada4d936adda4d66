#pragma once

#include "ClientRowEditor.h"

// A row editor of the services a client is given on a date (food service, payments): a new row
// starts on today's date, a save refuses a date later than today, the type list shows the
// service's lookup list, and a row is named in the delete's boxes by its date and type ("food
// service item '3/14/2024 Groceries'"). The date picker is the control that takes the focus
// (the setup's focus field).
class ServiceRowEditor : public ClientRowEditor {
    Q_OBJECT

public:
    struct Service {
        QString typeField; // the type list's column: "FoodServiceTypeID"
        QString typeTable, typeKey, typeText; // its lookup list: table, key and text columns
        QString item; // "food service item"
        QString itemTitle; // "Food Service Item"
    };

    ~ServiceRowEditor() override;

protected:
    ServiceRowEditor(Setup setup, Service service, QString orderColumn, QWidget* parent);

    void PrepareControls() override;
    void InitNewRecord(Recordset& record) override;
    bool StopSave() override;
    DeleteTexts DeleteMessages() const override;

private:
    Service m_service;
};
