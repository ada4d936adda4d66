/*
 * Pairs each lookup list's description column with the column that refers to the list, both as
 * fixed names, and leaves building the expression to SqlText::listText.
 */
#include "query/ListTexts.h"

#include "db/SqlText.h"

namespace ListTexts {

ProgramSql relationship()
{
    return SqlText::listText(ProgramSql("Relationships.RelationshipDescription"), ProgramSql("Family.RelationshipID"));
}

ProgramSql foodServiceType()
{
    return SqlText::listText(ProgramSql("FoodServiceTypes.FoodServiceTypeDescription"), ProgramSql("FoodService.FoodServiceTypeID"));
}

ProgramSql paymentType()
{
    // The referring column is PaymentsTypeID, with an "s" that the list's own names lack.
    return SqlText::listText(ProgramSql("PaymentTypes.PaymentTypeDescription"), ProgramSql("Payments.PaymentsTypeID"));
}

ProgramSql volunteerServiceType()
{
    return SqlText::listText(ProgramSql("VolunteerServiceTypes.VolunteerServiceTypeDescription"),
                             ProgramSql("VolunteerService.VolunteerServiceTypeID"));
}

} // namespace ListTexts
