-- The Tovaro database, schema version 1.6: every table, relationship and index.
-- Declared types carry the Jet column types (see ARCHITECTURE.md, Database conventions):
-- VARCHAR(n) Text, TEXT Memo, INTEGER Number, DATETIME Date/Time, BOOLEAN Yes/No,
-- CURRENCY Currency, DOUBLE a number with decimals, BLOB OLE Object.

-- The eight user tables

-- Columns stand in the order in which the update steps added them, as in an updated file:
-- the base columns, then those of 1.1, 1.2, 1.3 and 1.5.
CREATE TABLE Client (
    ClientID INTEGER PRIMARY KEY AUTOINCREMENT,
    LastName VARCHAR(255) COLLATE NOCASE,
    FirstName VARCHAR(255) COLLATE NOCASE,
    MiddleInitial VARCHAR(255) COLLATE NOCASE,
    SocialSecurityNumber VARCHAR(11) COLLATE NOCASE,
    DriversLicenseNumber VARCHAR(255) COLLATE NOCASE,
    BirthDate DATETIME,
    Gender VARCHAR(255) COLLATE NOCASE,
    EthnicOriginID INTEGER,
    MaritalStatusID INTEGER,
    Address TEXT COLLATE NOCASE,
    City VARCHAR(255) COLLATE NOCASE,
    State VARCHAR(255) COLLATE NOCASE,
    ZipCode VARCHAR(20) COLLATE NOCASE,
    HomePhone VARCHAR(255) COLLATE NOCASE,
    WorkPhone VARCHAR(255) COLLATE NOCASE,
    MobilePhone VARCHAR(255) COLLATE NOCASE,
    Fax VARCHAR(255) COLLATE NOCASE,
    EducationLevelID INTEGER,
    HousingID INTEGER,
    Comments TEXT COLLATE NOCASE,
    EmployerName VARCHAR(255) COLLATE NOCASE,
    EmployerAddress TEXT COLLATE NOCASE,
    EmployerCity VARCHAR(255) COLLATE NOCASE,
    EmployerState VARCHAR(255) COLLATE NOCASE,
    EmployerZip VARCHAR(20) COLLATE NOCASE,
    EmployerDurationYears INTEGER,
    EmployerDurationMonths INTEGER,
    OtherAssistanceID INTEGER,
    ReligiousPreferenceID INTEGER,
    MedicalProblems TEXT COLLATE NOCASE,
    DietaryRequirements TEXT COLLATE NOCASE,
    FEMAContacted BOOLEAN NOT NULL DEFAULT 0,
    FEMAComments TEXT COLLATE NOCASE,
    FormerAddress TEXT COLLATE NOCASE,
    RelativesSearchingFor TEXT COLLATE NOCASE,
    FEMAEligible BOOLEAN NOT NULL DEFAULT 0,
    LandlordName VARCHAR(255) COLLATE NOCASE,
    LandlordAddress TEXT COLLATE NOCASE,
    LandlordCity VARCHAR(255) COLLATE NOCASE,
    LandlordState VARCHAR(255) COLLATE NOCASE,
    LandlordZipCode VARCHAR(20) COLLATE NOCASE,
    LandlordPhone VARCHAR(255) COLLATE NOCASE,
    LandlordFax VARCHAR(255) COLLATE NOCASE,
    LandlordEmail VARCHAR(255) COLLATE NOCASE,
    VehicleMake VARCHAR(255) COLLATE NOCASE,
    VehicleModel VARCHAR(255) COLLATE NOCASE,
    VehicleYear VARCHAR(255) COLLATE NOCASE,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB,
    ReasonForNeedID INTEGER
);

CREATE TABLE Family (
    FamilyMemberID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    LastName VARCHAR(255) COLLATE NOCASE,
    FirstName VARCHAR(255) COLLATE NOCASE,
    MiddleInitial VARCHAR(255) COLLATE NOCASE,
    RelationshipID INTEGER,
    SocialSecurityNumber VARCHAR(11) COLLATE NOCASE,
    DriversLicenseNumber VARCHAR(255) COLLATE NOCASE,
    BirthDate DATETIME,
    Gender VARCHAR(255) COLLATE NOCASE,
    EthnicOriginID INTEGER,
    WorkPhone VARCHAR(255) COLLATE NOCASE,
    MobilePhone VARCHAR(255) COLLATE NOCASE,
    EducationLevelID INTEGER,
    EmployerName VARCHAR(255) COLLATE NOCASE,
    EmployerAddress TEXT COLLATE NOCASE,
    EmployerCity VARCHAR(255) COLLATE NOCASE,
    EmployerState VARCHAR(255) COLLATE NOCASE,
    EmployerZip VARCHAR(20) COLLATE NOCASE,
    EmployerDurationYears INTEGER,
    EmployerDurationMonths INTEGER,
    Comments TEXT COLLATE NOCASE,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB
);

CREATE TABLE FoodService (
    FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    FoodServiceDate DATETIME,
    FoodServiceTypeID INTEGER,
    NumberOfBags INTEGER,
    Comments TEXT COLLATE NOCASE,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB
);

CREATE TABLE Payments (
    PaymentID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    PaymentDate DATETIME,
    PaymentsTypeID INTEGER,
    AmountPaid CURRENCY,
    AmountRequested CURRENCY,
    Comments TEXT COLLATE NOCASE,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB
);

CREATE TABLE Income (
    IncomeItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    IncomeSourceID INTEGER,
    Amount CURRENCY,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB
);

CREATE TABLE Expenses (
    ExpenseItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    ExpenseCategoryID INTEGER,
    Amount CURRENCY,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB
);

-- Columns stand in the order in which the update steps added them.
CREATE TABLE Volunteer (
    VolunteerID INTEGER PRIMARY KEY AUTOINCREMENT,
    LastName VARCHAR(255) COLLATE NOCASE,
    FirstName VARCHAR(255) COLLATE NOCASE,
    MiddleInitial VARCHAR(255) COLLATE NOCASE,
    Address TEXT COLLATE NOCASE,
    City VARCHAR(255) COLLATE NOCASE,
    State VARCHAR(255) COLLATE NOCASE,
    ZipCode VARCHAR(20) COLLATE NOCASE,
    HomePhone VARCHAR(255) COLLATE NOCASE,
    WorkPhone VARCHAR(255) COLLATE NOCASE,
    MobilePhone VARCHAR(255) COLLATE NOCASE,
    Fax VARCHAR(255) COLLATE NOCASE,
    EMailAddress VARCHAR(255) COLLATE NOCASE,
    EmergencyContact VARCHAR(255) COLLATE NOCASE,
    EmergencyContactPhone VARCHAR(255) COLLATE NOCASE,
    Affiliation VARCHAR(255) COLLATE NOCASE,
    NumberInParty INTEGER,
    Comments TEXT COLLATE NOCASE,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB,
    Active BOOLEAN NOT NULL DEFAULT 0,
    VolunteerTypeID INTEGER,
    Employer VARCHAR(255) COLLATE NOCASE,
    BirthDate DATETIME
);

-- Columns stand in the order in which the update step created them.
CREATE TABLE VolunteerService (
    VolunteerServiceID INTEGER PRIMARY KEY AUTOINCREMENT,
    VolunteerID INTEGER CONSTRAINT VolunteerID
        REFERENCES Volunteer (VolunteerID) ON DELETE CASCADE ON UPDATE CASCADE,
    StartDate DATETIME,
    EndDate DATETIME,
    VolunteerServiceTypeID INTEGER CONSTRAINT VolunteerServiceTypeID
        REFERENCES VolunteerServiceTypes (VolunteerServiceTypeID) ON DELETE CASCADE ON UPDATE CASCADE,
    Comments TEXT COLLATE NOCASE,
    ServiceHours VARCHAR(255) COLLATE NOCASE,
    DocumentName VARCHAR(255) COLLATE NOCASE,
    DocumentContents BLOB
);

-- Lookup lists: the key first, the description second.

CREATE TABLE EthnicOrigin (
    EthnicOriginID INTEGER PRIMARY KEY AUTOINCREMENT,
    EthnicOriginDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE MaritalStatus (
    MaritalStatusID INTEGER PRIMARY KEY AUTOINCREMENT,
    MaritalStatusDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE EducationLevel (
    EducationLevelID INTEGER PRIMARY KEY AUTOINCREMENT,
    EducationLevelDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE Housing (
    HousingID INTEGER PRIMARY KEY AUTOINCREMENT,
    HousingDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE ReligiousPreference (
    ReligiousPreferenceID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReligiousPreferenceDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE OtherAssistance (
    OtherAssistanceID INTEGER PRIMARY KEY AUTOINCREMENT,
    OtherAssistanceDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE ReasonForNeed (
    ReasonForNeedID INTEGER PRIMARY KEY AUTOINCREMENT,
    ReasonForNeedDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE Relationships (
    RelationshipID INTEGER PRIMARY KEY AUTOINCREMENT,
    RelationshipDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE FoodServiceTypes (
    FoodServiceTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    FoodServiceTypeDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE PaymentTypes (
    PaymentTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    PaymentTypeDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE IncomeSources (
    IncomeSourceID INTEGER PRIMARY KEY AUTOINCREMENT,
    IncomeSourceDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE ExpenseCategories (
    ExpenseCategoryID INTEGER PRIMARY KEY AUTOINCREMENT,
    ExpenseCategoryDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE VolunteerTypes (
    VolunteerTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    VolunteerTypeDescription VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE VolunteerServiceTypes (
    VolunteerServiceTypeID INTEGER PRIMARY KEY AUTOINCREMENT,
    VolunteerServiceTypeDescription VARCHAR(255) COLLATE NOCASE
);

-- Zip codes and the read-only code tables

CREATE TABLE ZipCode (
    ZipCodeID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZipCode VARCHAR(20) COLLATE NOCASE,
    City VARCHAR(255) COLLATE NOCASE,
    State VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE States (
    StateID INTEGER PRIMARY KEY,
    StateCode VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE Gender (
    GenderID INTEGER PRIMARY KEY,
    GenderCode VARCHAR(255) COLLATE NOCASE
);

-- Settings

CREATE TABLE Options (
    OptionsID INTEGER PRIMARY KEY AUTOINCREMENT,
    ShowClientDetailsNotesTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsEmployerTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsFamilyMembersTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsFoodServiceTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsPaymentHistoryTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsIncomeExpensesTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsHealthMedicalTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsFEMATab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsFormerAddressTab BOOLEAN NOT NULL DEFAULT 0,
    ShowVolunteerDetailsNotesTab BOOLEAN NOT NULL DEFAULT 0,
    ShowVolunteerDetailsServiceDatesTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsLandlordTab BOOLEAN NOT NULL DEFAULT 0,
    ShowClientDetailsVehicleTab BOOLEAN NOT NULL DEFAULT 0
);

-- The key lets an updatable recordset write the one row back; nothing else refers to it.
CREATE TABLE Organization (
    OrganizationID INTEGER PRIMARY KEY AUTOINCREMENT,
    OrganizationName VARCHAR(255) COLLATE NOCASE,
    OrganizationAddress VARCHAR(255) COLLATE NOCASE,
    OrganizationCity VARCHAR(255) COLLATE NOCASE,
    OrganizationState VARCHAR(255) COLLATE NOCASE,
    OrganizationZip VARCHAR(20) COLLATE NOCASE,
    OrganizationPhone VARCHAR(255) COLLATE NOCASE,
    OrganizationLogo VARCHAR(255) COLLATE NOCASE
);

CREATE TABLE Tovaro (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    VersionNumber VARCHAR(255) COLLATE NOCASE,
    DateLastUpdated DATETIME
);

CREATE TABLE LabelDetails (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Description VARCHAR(255) COLLATE NOCASE,
    "Default" BOOLEAN NOT NULL DEFAULT 0,
    TopMargin DOUBLE,
    SideMargin DOUBLE,
    VerticalPitch DOUBLE,
    HorizontalPitch DOUBLE,
    Height DOUBLE,
    Width DOUBLE,
    NumberAcross INTEGER,
    NumberDown INTEGER
);

-- Alerts

CREATE TABLE Alert (
    AlertID INTEGER PRIMARY KEY AUTOINCREMENT,
    TableName VARCHAR(255) COLLATE NOCASE,
    RecordID VARCHAR(255) COLLATE NOCASE,
    Subject VARCHAR(255) COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    CreatedOn DATETIME,
    ExpiresOn DATETIME
);

CREATE TABLE AlertRule (
    RuleID INTEGER PRIMARY KEY AUTOINCREMENT,
    Subject VARCHAR(255) COLLATE NOCASE,
    Description TEXT COLLATE NOCASE,
    "Table" VARCHAR(255) COLLATE NOCASE,
    Active BOOLEAN NOT NULL DEFAULT 0,
    CreatedOn DATETIME,
    ExpiresOn DATETIME,
    SQL TEXT COLLATE NOCASE
);

CREATE TABLE AlertRuleEntry (
    EntryID INTEGER PRIMARY KEY AUTOINCREMENT,
    RuleID INTEGER CONSTRAINT RuleID
        REFERENCES AlertRule (RuleID) ON DELETE CASCADE ON UPDATE CASCADE,
    Operator VARCHAR(255) COLLATE NOCASE,
    TableName VARCHAR(255) COLLATE NOCASE,
    FieldName VARCHAR(255) COLLATE NOCASE,
    Condition VARCHAR(255) COLLATE NOCASE,
    Value1 VARCHAR(255) COLLATE NOCASE,
    Value2 VARCHAR(255) COLLATE NOCASE
);

-- Indexes: owner keys (cascades and child grids), what lists sort and search by, and the
-- numbers and the address that the search bar and the duplicate check look up. Opening a file makes those it
-- lacks, so this list is what every open file has.

CREATE INDEX FamilyClientID ON Family (ClientID);
CREATE INDEX FoodServiceClientID ON FoodService (ClientID);
CREATE INDEX PaymentsClientID ON Payments (ClientID);
CREATE INDEX IncomeClientID ON Income (ClientID);
CREATE INDEX ExpensesClientID ON Expenses (ClientID);
CREATE INDEX VolunteerServiceVolunteerID ON VolunteerService (VolunteerID);
CREATE INDEX VolunteerServiceServiceTypeID ON VolunteerService (VolunteerServiceTypeID);
CREATE INDEX AlertRuleEntryRuleID ON AlertRuleEntry (RuleID);

CREATE INDEX ClientName ON Client (LastName, FirstName);
CREATE INDEX ClientFirstName ON Client (FirstName);
CREATE INDEX ClientZipCode ON Client (ZipCode);
CREATE INDEX ClientSocialSecurityNumber ON Client (SocialSecurityNumber);
CREATE INDEX ClientDriversLicenseNumber ON Client (DriversLicenseNumber);
CREATE INDEX ClientAddress ON Client (Address);
CREATE INDEX FamilyName ON Family (LastName, FirstName);
CREATE INDEX FamilyFirstName ON Family (FirstName);
CREATE INDEX FamilySocialSecurityNumber ON Family (SocialSecurityNumber);
CREATE INDEX FamilyDriversLicenseNumber ON Family (DriversLicenseNumber);
CREATE INDEX VolunteerName ON Volunteer (LastName, FirstName);
CREATE INDEX VolunteerFirstName ON Volunteer (FirstName);
CREATE INDEX VolunteerZipCode ON Volunteer (ZipCode);
CREATE INDEX ZipCodeZipCode ON ZipCode (ZipCode);

CREATE INDEX FoodServiceDate ON FoodService (FoodServiceDate);
CREATE INDEX PaymentDate ON Payments (PaymentDate);
-- The statistical reports ask of each household whether it was served in the dates, and read
-- a year of food service by date: these indexes hold all they read.
CREATE INDEX FoodServiceClientDate ON FoodService (ClientID, FoodServiceDate);
CREATE INDEX PaymentsClientDate ON Payments (ClientID, PaymentDate);
CREATE INDEX FoodServiceDateClient ON FoodService (FoodServiceDate, ClientID, NumberOfBags);
CREATE INDEX VolunteerServiceStartDate ON VolunteerService (StartDate);

CREATE INDEX AlertRecord ON Alert (TableName, RecordID);
