/*
 * Keeps the dictionary's content in constant tables and answers lookups from them. The constructor
 * copies the tables and fields into the object's fixed arrays, whose rows and field slots the
 * lookups scan, usually after finding the table's index by name. The lists, identifying fields and
 * parent keys stay in constant arrays and are searched through findRow. The object does not change
 * after construction, so its methods can be called in any order. The parts refer to each other by
 * spelling alone: a name changed in one must be changed in the others.
 */
#include "clsTableMaster.h"

#include <initializer_list>

namespace {

struct FieldContent {
    const char* name;
    // One of the eight type codes in the header. A field coded "List" needs a row in lists under
    // its own name, or GetListTableName answers an empty string for it.
    const char* type;
    const char* displayName;
};

struct TableContent {
    const char* name;
    // Must be spelled as the owner's name, since ListTables compares the two texts. An empty text
    // marks a primary table, here Client and Volunteer.
    const char* parent;
    const char* displayName;
    std::initializer_list<FieldContent> fields; // slot order; slot 0 is the primary key
};

// The order here is the order in which tables and fields are listed to callers. The constructor
// counts on at most TableCount rows and at most FieldSlots fields in each. Client fills all 50
// slots, from ClientID in slot 0 to DocumentName in slot 49, so one more field there needs a
// larger FieldSlots.
const std::initializer_list<TableContent> content = {
    {"Client", "", "Client", {
        {"ClientID", "Integer", "Client ID"},
        {"LastName", "Text", "Last Name"},
        {"FirstName", "Text", "First Name"},
        {"MiddleInitial", "Text", "Middle Initial"},
        {"SocialSecurityNumber", "Text", "Social Security Number"},
        {"DriversLicenseNumber", "Text", "Drivers License Number"},
        {"BirthDate", "Date", "Birth Date"},
        {"Gender", "Text", "Gender"},
        {"EthnicOriginID", "List", "Ethnic Origin"},
        {"MaritalStatusID", "List", "Marital Status"},
        {"Address", "Memo", "Address"},
        {"City", "Text", "City"},
        {"State", "Text", "State"},
        {"ZipCode", "Text", "Zip Code"},
        {"HomePhone", "Text", "Home Phone"},
        {"WorkPhone", "Text", "Work Phone"},
        {"MobilePhone", "Text", "Mobile Phone"},
        {"Fax", "Text", "Fax"},
        {"EducationLevelID", "List", "Education Level"},
        {"HousingID", "List", "Housing"},
        {"ReligiousPreferenceID", "List", "Religious Preference"},
        {"OtherAssistanceID", "List", "Other Assistance"},
        {"ReasonForNeedID", "List", "Reason For Need"},
        {"Comments", "Memo", "Comments"},
        {"EmployerName", "Text", "Employer Name"},
        {"EmployerAddress", "Memo", "Employer Address"},
        {"EmployerCity", "Text", "Employer City"},
        {"EmployerState", "Text", "Employer State"},
        {"EmployerZip", "Text", "Employer Zip"},
        {"EmployerDurationYears", "Integer", "Employment Duration Years"},
        {"EmployerDurationMonths", "Integer", "Employment Duration Months"},
        {"MedicalProblems", "Memo", "Medical Problems"},
        {"DietaryRequirements", "Memo", "Dietary Requirements"},
        {"FEMAEligible", "Boolean", "Eligible for FEMA?"},
        {"FEMAContacted", "Boolean", "FEMA Contacted?"},
        {"FEMAComments", "Memo", "FEMA Comments"},
        {"FormerAddress", "Memo", "Former Address"},
        {"RelativesSearchingFor", "Memo", "Relatives Searching For"},
        {"LandlordName", "Text", "Landlord Name"},
        {"LandlordAddress", "Memo", "Landlord Address"},
        {"LandlordCity", "Text", "Landlord City"},
        {"LandlordState", "Text", "Landlord State"},
        {"LandlordZipCode", "Text", "Landlord Zip Code"},
        {"LandlordPhone", "Text", "Landlord Phone"},
        {"LandlordFax", "Text", "Landlord Fax"},
        {"LandlordEmail", "Text", "Landlord Email"},
        {"VehicleMake", "Text", "Vehicle Make"},
        {"VehicleModel", "Text", "Vehicle Model"},
        {"VehicleYear", "Text", "Vehicle Year"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"Family", "Client", "Family", {
        {"FamilyMemberID", "Integer", "Family Member ID"},
        {"ClientID", "Integer", "Client ID"},
        {"LastName", "Text", "Last Name"},
        {"FirstName", "Text", "First Name"},
        {"MiddleInitial", "Text", "Middle Initial"},
        {"RelationshipID", "List", "Relationship"},
        {"SocialSecurityNumber", "Text", "Social Security Number"},
        {"DriversLicenseNumber", "Text", "Drivers License Number"},
        {"BirthDate", "Date", "Birth Date"},
        {"Gender", "Text", "Gender"},
        {"EthnicOriginID", "List", "Ethnic Origin"},
        {"WorkPhone", "Text", "Work Phone"},
        {"MobilePhone", "Text", "Mobile Phone"},
        {"EducationLevelID", "List", "Education Level"},
        {"EmployerName", "Text", "Employer Name"},
        {"EmployerAddress", "Memo", "Employer Address"},
        {"EmployerCity", "Text", "Employer City"},
        {"EmployerState", "Text", "Employer State"},
        {"EmployerZip", "Text", "Employer Zip"},
        {"EmployerDurationYears", "Integer", "Employment Duration Years"},
        {"EmployerDurationMonths", "Integer", "Employment Duration Months"},
        {"Comments", "Memo", "Comments"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"FoodService", "Client", "Food Service", {
        {"FoodServiceID", "Integer", "Food Service ID"},
        {"ClientID", "Integer", "Client ID"},
        {"FoodServiceDate", "Date", "Food Service Date"},
        {"FoodServiceTypeID", "List", "Food Service Type"},
        {"NumberOfBags", "Integer", "Number of Bags"},
        {"Comments", "Memo", "Comments"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"Payments", "Client", "Payment History", {
        {"PaymentID", "Integer", "Payment ID"},
        {"ClientID", "Integer", "Client ID"},
        {"PaymentDate", "Date", "Payment Date"},
        {"PaymentsTypeID", "List", "Payment Type"},
        {"AmountPaid", "Currency", "Amount Paid"},
        {"AmountRequested", "Currency", "Amount Requested"},
        {"Comments", "Memo", "Comments"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"Income", "Client", "Income", {
        {"IncomeItemID", "Integer", "Income Item ID"},
        {"ClientID", "Integer", "Client ID"},
        {"IncomeSourceID", "List", "Income Source"},
        {"Amount", "Currency", "Income Amount"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"Expenses", "Client", "Expenses", {
        {"ExpenseItemID", "Integer", "Expense Item ID"},
        {"ClientID", "Integer", "Client ID"},
        {"ExpenseCategoryID", "List", "Expense Category"},
        {"Amount", "Currency", "Expense Amount"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"Volunteer", "", "Volunteer", {
        {"VolunteerID", "Integer", "Volunteer ID"},
        {"LastName", "Text", "Last Name"},
        {"FirstName", "Text", "First Name"},
        {"MiddleInitial", "Text", "Middle Initial"},
        {"Address", "Memo", "Address"},
        {"City", "Text", "City"},
        {"State", "Text", "State"},
        {"ZipCode", "Text", "Zip Code"},
        {"HomePhone", "Text", "Home Phone"},
        {"WorkPhone", "Text", "Work Phone"},
        {"MobilePhone", "Text", "Mobile Phone"},
        {"Fax", "Text", "Fax"},
        {"EMailAddress", "Text", "Email Address"},
        {"VolunteerTypeID", "List", "Volunteer Type"},
        {"Active", "Boolean", "Active"},
        {"BirthDate", "Date", "Birth Date"},
        {"Employer", "Text", "Employer"},
        {"EmergencyContact", "Text", "Emergency Contact"},
        {"EmergencyContactPhone", "Text", "Emergency Contact Phone"},
        {"Affiliation", "Text", "Affiliation"},
        {"NumberInParty", "Integer", "Number In Party"},
        {"Comments", "Memo", "Comments"},
        {"DocumentName", "File", "Document Name"},
    }},
    {"VolunteerService", "Volunteer", "Volunteer Service", {
        {"VolunteerServiceID", "Integer", "Volunteer Service ID"},
        {"VolunteerID", "Integer", "Volunteer ID"},
        {"StartDate", "Date", "Start Date"},
        {"EndDate", "Date", "End Date"},
        {"VolunteerServiceTypeID", "List", "Volunteer Service Type"},
        {"ServiceHours", "Text", "Service Hours"},
        {"Comments", "Memo", "Comments"},
        {"DocumentName", "File", "Document Name"},
    }},
};

struct ListContent {
    const char* fieldName; // the name of the fields that refer to the list
    const char* table;
    const char* key;
    const char* description;
};

// Payments.PaymentsTypeID is the one referring field named unlike its list's key.
const ListContent lists[] = {
    {"EthnicOriginID", "EthnicOrigin", "EthnicOriginID", "EthnicOriginDescription"},
    {"MaritalStatusID", "MaritalStatus", "MaritalStatusID", "MaritalStatusDescription"},
    {"EducationLevelID", "EducationLevel", "EducationLevelID", "EducationLevelDescription"},
    {"HousingID", "Housing", "HousingID", "HousingDescription"},
    {"ReligiousPreferenceID", "ReligiousPreference", "ReligiousPreferenceID",
     "ReligiousPreferenceDescription"},
    {"OtherAssistanceID", "OtherAssistance", "OtherAssistanceID", "OtherAssistanceDescription"},
    {"ReasonForNeedID", "ReasonForNeed", "ReasonForNeedID", "ReasonForNeedDescription"},
    {"RelationshipID", "Relationships", "RelationshipID", "RelationshipDescription"},
    {"FoodServiceTypeID", "FoodServiceTypes", "FoodServiceTypeID", "FoodServiceTypeDescription"},
    {"PaymentsTypeID", "PaymentTypes", "PaymentTypeID", "PaymentTypeDescription"},
    {"IncomeSourceID", "IncomeSources", "IncomeSourceID", "IncomeSourceDescription"},
    {"ExpenseCategoryID", "ExpenseCategories", "ExpenseCategoryID", "ExpenseCategoryDescription"},
    {"VolunteerTypeID", "VolunteerTypes", "VolunteerTypeID", "VolunteerTypeDescription"},
    {"VolunteerServiceTypeID", "VolunteerServiceTypes", "VolunteerServiceTypeID",
     "VolunteerServiceTypeDescription"},
};

struct IDFieldsContent {
    const char* table;
    std::initializer_list<const char*> fields;
};

// GetIDFields hands these names on in the order written here. A field such as PaymentsTypeID holds
// a list's key, not its text, so showing it takes a further step through the list lookups.
const IDFieldsContent idFields[] = {
    {"Client", {"LastName", "FirstName", "MiddleInitial", "SocialSecurityNumber",
                "DriversLicenseNumber"}},
    {"Volunteer", {"LastName", "FirstName", "MiddleInitial"}},
    {"Family", {"LastName", "FirstName", "MiddleInitial", "SocialSecurityNumber",
                "DriversLicenseNumber"}},
    {"FoodService", {"FoodServiceDate", "FoodServiceTypeID"}},
    {"Payments", {"PaymentDate", "PaymentsTypeID"}},
    {"Income", {"IncomeSourceID"}},
    {"Expenses", {"ExpenseCategoryID"}},
    {"VolunteerService", {"VolunteerServiceTypeID"}},
};

struct ParentKeyContent {
    const char* childTable;
    const char* key;
};

// For each child table, the field that holds its owner's key. It has the same name as the owner's
// primary key: ClientID for the children of Client, VolunteerID for VolunteerService. A table
// without an owner has no row, so GetParentKeyFieldName answers empty for it.
const ParentKeyContent parentKeys[] = {
    {"Family", "ClientID"},   {"FoodService", "ClientID"}, {"Payments", "ClientID"},
    {"Income", "ClientID"},   {"Expenses", "ClientID"},    {"VolunteerService", "VolunteerID"},
};

// The row of `rows` whose `column` equals `name` exactly; null when none does.
template <typename Row, std::size_t N>
const Row* findRow(const Row (&rows)[N], const char* Row::*column, const QString& name)
{
    // The array comes in by reference so that its length N is known, and the member pointer picks
    // the column to compare, so one search serves all three row types. The first match wins.
    for (const Row& row : rows)
        if (name == QLatin1String(row.*column))
            return &row;
    return nullptr;
}

// The words callers pass to choose between names and display names. A text that is neither is not
// refused: ListTables and GetUserTables then give names, GetTableFields gives display names.
const QString displayNameWord = QStringLiteral("Display_Name");
const QString fieldNameWord = QStringLiteral("Field_Name");

} // namespace

// Turns each text into a QString once, so that lookups compare and return ready strings. Slots
// behind a table's last field keep their empty strings: Income has five fields, so its slots 5 to
// 49 stay empty.
clsTableMaster::clsTableMaster()
{
    int table = 0;
    for (const TableContent& t : content) {
        // The texts stand in the order of TableAttribute, whose values index them; a change to
        // that enum needs the same change here. The fields below follow FieldAttribute in the same
        // way.
        mastrTables[table] = {QString::fromLatin1(t.name), QString::fromLatin1(t.parent),
                              QString::fromLatin1(t.displayName)};
        int slot = 0;
        for (const FieldContent& f : t.fields)
            mastrFields[table][slot++] = {QString::fromLatin1(f.name), QString::fromLatin1(f.type),
                                          QString::fromLatin1(f.displayName)};
        ++table;
    }
}

// Gives the index that mastrTables and mastrFields share, or -1 when no name matches. Callers must
// test for -1 before they index either array.
int clsTableMaster::GetTableIndex(const QString& vstrTableName) const
{
    for (int i = 0; i < TableCount; ++i)
        if (mastrTables[i][TableName] == vstrTableName)
            return i;
    return -1;
}

// Serves the three field getters as one search, comparing one attribute and returning another. For
// Payments, with the display name "Payment Type" and the field name wanted, it stops at slot 3 and
// returns "PaymentsTypeID".
QString clsTableMaster::FindField(const QString& vstrTableName, FieldAttribute by,
                                  const QString& value, FieldAttribute wanted) const
{
    const int table = GetTableIndex(vstrTableName);
    if (table < 0)
        return {};
    // Unused slots are scanned too. An empty value matches the first of them, whose attributes are
    // all empty, so the answer is the same empty string as for no match.
    for (const Attributes& field : mastrFields[table])
        if (field[by] == value)
            return field[wanted];
    return {};
}

// Child tables and primary tables are found by the same comparison, as a primary table's parent is
// the empty text. For "Client" and "Display_Name" the list is Family, Food Service, Payment
// History, Income, Expenses. The result tells whether the list holds at least one table, so a
// known table without children gives false.
bool clsTableMaster::ListTables(const QString& parent, const QString& vstrReturnField,
                                QStringList& rastrReturnArray) const
{
    rastrReturnArray.clear();
    const TableAttribute wanted = vstrReturnField == displayNameWord ? TableDisplayName : TableName;
    for (const Attributes& table : mastrTables)
        if (table[ParentName] == parent)
            rastrReturnArray.append(table[wanted]);
    return !rastrReturnArray.isEmpty();
}

bool clsTableMaster::GetChildTables(const QString& vstrParentTableName,
                                    const QString& vstrReturnField,
                                    QStringList& rastrReturnArray) const
{
    // An empty name must not get through to ListTables: it would match the parent of the primary
    // tables and list Client and Volunteer as children. The list is emptied here because
    // ListTables, which otherwise does so, is not reached.
    if (GetTableIndex(vstrParentTableName) < 0) {
        rastrReturnArray.clear();
        return false;
    }
    return ListTables(vstrParentTableName, vstrReturnField, rastrReturnArray);
}

bool clsTableMaster::GetPrimaryTables(const QString& vstrReturnField,
                                      QStringList& rastrReturnArray) const
{
    return ListTables(QString(), vstrReturnField, rastrReturnArray);
}

bool clsTableMaster::GetUserTables(const QString& vstrReturnField,
                                   QStringList& rastrReturnArray) const
{
    rastrReturnArray.clear();
    const TableAttribute wanted = vstrReturnField == displayNameWord ? TableDisplayName : TableName;
    for (const Attributes& table : mastrTables)
        rastrReturnArray.append(table[wanted]);
    return true;
}

// Reports success with an empty list, so a caller has to look at the list, not at the result, to
// see that there is nothing to offer.
bool clsTableMaster::GetTableManagerTables(const QString&, QStringList& rastrReturnArray) const
{
    rastrReturnArray.clear();
    return true;
}

QString clsTableMaster::GetFieldDataType(const QString& vstrTableName,
                                         const QString& vstrFieldName) const
{
    return FindField(vstrTableName, FieldName, vstrFieldName, DataType);
}

QString clsTableMaster::GetFieldDisplayName(const QString& vstrTableName,
                                            const QString& vstrFieldName) const
{
    return FindField(vstrTableName, FieldName, vstrFieldName, FieldDisplayName);
}

// The reverse of GetFieldDisplayName. The first match wins, so display names must be distinct
// within a table; the same one in two tables does no harm, because only the named table is
// scanned.
QString clsTableMaster::GetFieldName(const QString& vstrTableName,
                                     const QString& vstrFieldDisplayName) const
{
    return FindField(vstrTableName, FieldDisplayName, vstrFieldDisplayName, FieldName);
}

// The position in the list equals the slot, so entry 0 is the primary key. For Income the entries
// 5 to 49 are empty strings, which a caller that shows the list has to expect.
bool clsTableMaster::GetTableFields(const QString& vstrTableName, const QString& vstrReturnField,
                                    QStringList& rastrReturnArray) const
{
    rastrReturnArray.clear();
    const int table = GetTableIndex(vstrTableName);
    if (table < 0)
        return false;
    const FieldAttribute wanted = vstrReturnField == fieldNameWord ? FieldName : FieldDisplayName;
    for (const Attributes& field : mastrFields[table])
        rastrReturnArray.append(field[wanted]);
    return true;
}

bool clsTableMaster::GetIDFields(const QString& vstrTableName, QStringList& rastrReturnArray) const
{
    rastrReturnArray.clear();
    if (const IDFieldsContent* row = findRow(idFields, &IDFieldsContent::table, vstrTableName))
        for (const char* field : row->fields)
            rastrReturnArray.append(QString::fromLatin1(field));
    return true;
}

// The table can be ignored because a referring field means the same list wherever it occurs:
// EthnicOriginID leads to EthnicOrigin from Client and from Family. One field name must therefore
// not serve two lists.
QString clsTableMaster::GetListTableName(const QString&, const QString& vstrFieldName) const
{
    const ListContent* row = findRow(lists, &ListContent::fieldName, vstrFieldName);
    return row ? QString::fromLatin1(row->table) : QString();
}

// Takes the list's table, as GetListTableName returns it, not the referring field. PaymentsTypeID
// leads first to PaymentTypes and from there to PaymentTypeID, so a join compares two columns of
// different names.
QString clsTableMaster::GetListKeyName(const QString& vstrListTableName) const
{
    const ListContent* row = findRow(lists, &ListContent::table, vstrListTableName);
    return row ? QString::fromLatin1(row->key) : QString();
}

QString clsTableMaster::GetListDescriptionName(const QString& vstrListTableName) const
{
    const ListContent* row = findRow(lists, &ListContent::table, vstrListTableName);
    return row ? QString::fromLatin1(row->description) : QString();
}

QString clsTableMaster::GetParentKeyFieldName(const QString& vstrChildTableName) const
{
    const ParentKeyContent* row =
        findRow(parentKeys, &ParentKeyContent::childTable, vstrChildTableName);
    return row ? QString::fromLatin1(row->key) : QString();
}

// Empty both for an unknown table and for a primary table; a caller that must tell them apart can
// ask GetTableDisplayName, which is empty for the unknown one only.
QString clsTableMaster::GetParentTableName(const QString& vstrTableName) const
{
    const int table = GetTableIndex(vstrTableName);
    return table < 0 ? QString() : mastrTables[table][ParentName];
}

// Reads slot 0, which content keeps for the primary key; nothing else marks the field as the key.
QString clsTableMaster::GetPrimaryKeyFieldName(const QString& vstrTableName) const
{
    const int table = GetTableIndex(vstrTableName);
    return table < 0 ? QString() : mastrFields[table][0][FieldName];
}

QString clsTableMaster::GetTableDisplayName(const QString& vstrTableName) const
{
    const int table = GetTableIndex(vstrTableName);
    return table < 0 ? QString() : mastrTables[table][TableDisplayName];
}

// Compares display names, so "Payment History" gives "Payments", while "Payments" itself gives an
// empty string.
QString clsTableMaster::GetTableName(const QString& vstrTableDisplayName) const
{
    for (const Attributes& table : mastrTables)
        if (table[TableDisplayName] == vstrTableDisplayName)
            return table[TableName];
    return {};
}

bool clsTableMaster::IsPrimaryKey(const QString& vstrTableName, const QString& vstrFieldName) const
{
    const int table = GetTableIndex(vstrTableName);
    return table >= 0 && mastrFields[table][0][FieldName] == vstrFieldName;
}

bool clsTableMaster::IsParentKey(const QString& vstrTableName, const QString& vstrFieldName) const
{
    const QString key = GetParentKeyFieldName(vstrTableName);
    // A table without an owner has an empty key, and an empty field name would equal it; the first
    // test keeps that from counting as a parent key.
    return !key.isEmpty() && key == vstrFieldName;
}

bool clsTableMaster::IsRequired(const QString&, const QString&) const
{
    return false;
}
