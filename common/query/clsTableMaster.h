#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The data dictionary: a fixed description of the eight user tables, their fields with type
// code and display name, and the maps of lookup lists, identifying fields and owner keys.
// It never touches the database. Names are compared exactly, case significant; unknown names
// answer empty strings, False or an empty list.
//
// Type codes: "Integer", "Text", "List", "Memo", "File", "Date", "Currency", "Boolean".
class clsTableMaster {
public:
    static constexpr int TableCount = 8;
    static constexpr int FieldSlots = 50;

    clsTableMaster();

    // The list members empty the list first and leave their results at 0 .. n-1.
    // With vstrReturnField "Display_Name" they list display names, otherwise names.
    bool GetChildTables(const QString& vstrParentTableName, const QString& vstrReturnField,
                        QStringList& rastrReturnArray) const;
    QString GetFieldDataType(const QString& vstrTableName, const QString& vstrFieldName) const;
    QString GetFieldDisplayName(const QString& vstrTableName, const QString& vstrFieldName) const;
    QString GetFieldName(const QString& vstrTableName, const QString& vstrFieldDisplayName) const;
    // True even for an unknown table, whose list stays empty.
    bool GetIDFields(const QString& vstrTableName, QStringList& rastrReturnArray) const;
    QString GetListDescriptionName(const QString& vstrListTableName) const;
    QString GetListKeyName(const QString& vstrListTableName) const;
    // Decided by the field name alone; the table is not looked at.
    QString GetListTableName(const QString& vstrTableName, const QString& vstrFieldName) const;
    QString GetParentKeyFieldName(const QString& vstrChildTableName) const;
    QString GetParentTableName(const QString& vstrTableName) const;
    QString GetPrimaryKeyFieldName(const QString& vstrTableName) const;
    bool GetPrimaryTables(const QString& vstrReturnField, QStringList& rastrReturnArray) const;
    QString GetTableDisplayName(const QString& vstrTableName) const;
    // All 50 slots, empty ones included; field names with "Field_Name", else display names.
    bool GetTableFields(const QString& vstrTableName, const QString& vstrReturnField,
                        QStringList& rastrReturnArray) const;
    // Offers no table.
    bool GetTableManagerTables(const QString& vstrReturnField, QStringList& rastrReturnArray) const;
    QString GetTableName(const QString& vstrTableDisplayName) const;
    bool GetUserTables(const QString& vstrReturnField, QStringList& rastrReturnArray) const;
    bool IsPrimaryKey(const QString& vstrTableName, const QString& vstrFieldName) const;
    bool IsParentKey(const QString& vstrTableName, const QString& vstrFieldName) const;
    // The dictionary records no required fields; the record windows mark them.
    bool IsRequired(const QString& vstrTableName, const QString& vstrFieldName) const;

private:
    enum TableAttribute { TableName, ParentName, TableDisplayName };
    enum FieldAttribute { FieldName, DataType, FieldDisplayName };
    using Attributes = std::array<QString, 3>;

    int GetTableIndex(const QString& vstrTableName) const;
    // The wanted attribute of the first slot whose attribute `by` equals `value`.
    QString FindField(const QString& vstrTableName, FieldAttribute by, const QString& value,
                      FieldAttribute wanted) const;
    // Tables whose parent equals `parent`, in index order.
    bool ListTables(const QString& parent, const QString& vstrReturnField,
                    QStringList& rastrReturnArray) const;

    std::array<Attributes, TableCount> mastrTables;
    std::array<std::array<Attributes, FieldSlots>, TableCount> mastrFields;
};
