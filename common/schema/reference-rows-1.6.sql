-- The rows a new version-1.6 database holds. The version row is written by the creating
-- routine, which knows today's date.

INSERT INTO Options (OptionsID, ShowClientDetailsNotesTab, ShowClientDetailsEmployerTab,
    ShowClientDetailsFamilyMembersTab, ShowClientDetailsFoodServiceTab,
    ShowClientDetailsPaymentHistoryTab, ShowClientDetailsIncomeExpensesTab,
    ShowClientDetailsHealthMedicalTab, ShowClientDetailsFEMATab,
    ShowClientDetailsFormerAddressTab, ShowVolunteerDetailsNotesTab,
    ShowVolunteerDetailsServiceDatesTab, ShowClientDetailsLandlordTab,
    ShowClientDetailsVehicleTab)
VALUES (1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1);

INSERT INTO ReligiousPreference (ReligiousPreferenceDescription) VALUES
    ('Christian'),
    ('Muslim'),
    ('Hindu'),
    ('Buddist'),
    ('Athiest'),
    ('No preference');

INSERT INTO OtherAssistance (OtherAssistanceDescription) VALUES
    ('Food Stamps');

INSERT INTO ReasonForNeed (ReasonForNeedDescription) VALUES
    ('Low Income'),
    ('Unemployed'),
    ('Disabled'),
    ('Single Parent'),
    ('Illness/Accident'),
    ('Retired/Fixed Income'),
    ('Other');

INSERT INTO VolunteerTypes (VolunteerTypeDescription) VALUES
    ('Office Worker'),
    ('Thrift Store Worker'),
    ('Food Pantry Worker'),
    ('Special Event'),
    ('Christmas Volunteer');

INSERT INTO Gender (GenderID, GenderCode) VALUES (1, 'M'), (2, 'F');

INSERT INTO States (StateID, StateCode) VALUES
    (1, 'AK'), (2, 'AL'), (3, 'AR'), (4, 'AZ'), (5, 'CA'), (6, 'CO'), (7, 'CT'), (8, 'DC'),
    (9, 'DE'), (10, 'FL'), (11, 'GA'), (12, 'HI'), (13, 'IA'), (14, 'ID'), (15, 'IL'), (16, 'IN'),
    (17, 'KS'), (18, 'KY'), (19, 'LA'), (20, 'MA'), (21, 'MD'), (22, 'ME'), (23, 'MI'), (24, 'MN'),
    (25, 'MO'), (26, 'MS'), (27, 'MT'), (28, 'NC'), (29, 'ND'), (30, 'NE'), (31, 'NH'), (32, 'NJ'),
    (33, 'NM'), (34, 'NV'), (35, 'NY'), (36, 'OH'), (37, 'OK'), (38, 'OR'), (39, 'PA'), (40, 'RI'),
    (41, 'SC'), (42, 'SD'), (43, 'TN'), (44, 'TX'), (45, 'UT'), (46, 'VA'), (47, 'VT'), (48, 'WA'),
    (49, 'WI'), (50, 'WV'), (51, 'WY');
