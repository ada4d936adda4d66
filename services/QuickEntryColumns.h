#pragma once

#include <QLatin1StringView>
#include <Qt>

// The client columns of the quick-entry grids, after the key and the service columns.
namespace QuickEntryColumns {

// The grid's limit for a column whose field sets none.
constexpr int AnyLength = 256;

inline constexpr QLatin1StringView SocialSecurityNumber{"SocialSecurityNumber"};

struct Client {
    const char* caption; // also the column's name
    QLatin1StringView field;
    int width; // twips
    Qt::Alignment alignment;
    int maxLength;
};

inline constexpr Client Clients[] = {
    {"Last Name", QLatin1StringView("LastName"), 1395, Qt::AlignLeft, 50},
    {"First Name", QLatin1StringView("FirstName"), 1395, Qt::AlignLeft, 50},
    {"MI", QLatin1StringView("MiddleInitial"), 405, Qt::AlignHCenter, 1},
    {"Address", QLatin1StringView("Address"), 1995, Qt::AlignLeft, AnyLength},
    {"City", QLatin1StringView("City"), 1500, Qt::AlignLeft, 50},
    {"State", QLatin1StringView("State"), 600, Qt::AlignHCenter, 2},
    {"Zip", QLatin1StringView("ZipCode"), 705, Qt::AlignHCenter, AnyLength},
    {"SSN", SocialSecurityNumber, 1095, Qt::AlignHCenter, 11},
    {"DLN", QLatin1StringView("DriversLicenseNumber"), 1095, Qt::AlignHCenter, 50},
};

} // namespace QuickEntryColumns
