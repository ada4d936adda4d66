-- A Tovaro database of schema version 1.0, as the update program finds it: the base tables
-- only, zip codes as numbers, narrow middle initials, no version table.

CREATE TABLE Client (
    ClientID INTEGER PRIMARY KEY AUTOINCREMENT,
    LastName VARCHAR(255) COLLATE NOCASE,
    FirstName VARCHAR(255) COLLATE NOCASE,
    MiddleInitial VARCHAR(1) COLLATE NOCASE,
    SocialSecurityNumber VARCHAR(11) COLLATE NOCASE,
    DriversLicenseNumber VARCHAR(255) COLLATE NOCASE,
    BirthDate DATETIME,
    Gender VARCHAR(255) COLLATE NOCASE,
    EthnicOriginID INTEGER,
    MaritalStatusID INTEGER,
    Address TEXT COLLATE NOCASE,
    City VARCHAR(255) COLLATE NOCASE,
    State VARCHAR(255) COLLATE NOCASE,
    ZipCode INTEGER,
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
    EmployerZip INTEGER,
    EmployerDurationYears INTEGER,
    EmployerDurationMonths INTEGER
);

CREATE TABLE Family (
    FamilyMemberID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    LastName VARCHAR(255) COLLATE NOCASE,
    FirstName VARCHAR(255) COLLATE NOCASE,
    MiddleInitial VARCHAR(1) COLLATE NOCASE,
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
    EmployerZip INTEGER,
    EmployerDurationYears INTEGER,
    EmployerDurationMonths INTEGER,
    Comments TEXT COLLATE NOCASE
);

CREATE TABLE FoodService (
    FoodServiceID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    FoodServiceDate DATETIME,
    FoodServiceTypeID INTEGER,
    NumberOfBags INTEGER,
    Comments TEXT COLLATE NOCASE
);

CREATE TABLE Payments (
    PaymentID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    PaymentDate DATETIME,
    PaymentsTypeID INTEGER,
    AmountPaid CURRENCY,
    AmountRequested CURRENCY,
    Comments TEXT COLLATE NOCASE
);

CREATE TABLE Income (
    IncomeItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    IncomeSourceID INTEGER,
    Amount CURRENCY
);

CREATE TABLE Expenses (
    ExpenseItemID INTEGER PRIMARY KEY AUTOINCREMENT,
    ClientID INTEGER REFERENCES Client (ClientID) ON DELETE CASCADE ON UPDATE CASCADE,
    ExpenseCategoryID INTEGER,
    Amount CURRENCY
);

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

CREATE TABLE ZipCode (
    ZipCodeID INTEGER PRIMARY KEY AUTOINCREMENT,
    ZipCode INTEGER,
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

-- Indexes of the base tables; the rebuilds of Client, Family and ZipCode must keep them.
CREATE INDEX FamilyClientID ON Family (ClientID);
CREATE INDEX FoodServiceClientID ON FoodService (ClientID);
CREATE INDEX ClientName ON Client (LastName, FirstName);
CREATE INDEX ClientZipCode ON Client (ZipCode);
CREATE INDEX ZipCodeZipCode ON ZipCode (ZipCode);

