#pragma once

#include "db/ProgramSql.h"

// The texts of the lookup lists that more than one window or report shows beside the rows of a
// table joined to the list (SqlText::listText: a value no entry holds as the windows list it).
// Each needs the list joined by its key, as "FROM Family LEFT JOIN Relationships ON ...".
namespace ListTexts {

ProgramSql relationship();         // Family, Relationships
ProgramSql foodServiceType();      // FoodService, FoodServiceTypes
ProgramSql paymentType();          // Payments, PaymentTypes
ProgramSql volunteerServiceType(); // VolunteerService, VolunteerServiceTypes

} // namespace ListTexts
