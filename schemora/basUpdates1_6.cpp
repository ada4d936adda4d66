// Step 1.6: alert rules with their criteria rows, wider middle initials, and the indexes of
// the 1.6 schema, so that an updated file is the file a new one is.
#include "basADOX.h"
#include "basSchemora.h"
#include "basUpdates.h"
#include "db/Connection.h"
#include "schema/DatabaseSchema.h"

namespace basUpdates1_6 {

namespace {

// createMissingIndexes hands no result to the chain, so the bool from LogErrors alone decides
// whether the step goes on as successful. gadoConnection is dereferenced here and must already
// point to the connection of the file being updated.
bool CreateIndexes()
{
    return basSchemora::LogErrors("basUpdates1_6.CreateIndexes",
                                  [] { DatabaseSchema::createMissingIndexes(*basSchemora::gadoConnection); });
}

} // namespace

// The order of the && chain carries the dependencies: AlertRule and AlertRuleEntry both exist
// before the relationship joins them by RuleID. CreateIndexes comes last, when the tables and the
// field sizes are in place, and is not reached if an earlier call returns false.
bool PerformUpdates1_6()
{
    // RuleID stands in both tables so that several entries can belong to one rule, while EntryID
    // numbers the entries themselves. The new size of MiddleInitial is passed as text, "255", and
    // is the same for Client and Family.
    return basSchemora::RunStep("basUpdates1_6.PerformUpdates1_6", {"1.0", "1.1", "1.2", "1.3", "1.5", "1.5.2"}, [] {
        return basADOX::CreateTable("AlertRule", {{"RuleID", "Number"},
                                                  {"Subject", "Text"},
                                                  {"Description", "Memo"},
                                                  {"Table", "Text"},
                                                  {"Active", "Yes/No"},
                                                  {"CreatedOn", "Date/Time"},
                                                  {"ExpiresOn", "Date/Time"},
                                                  {"SQL", "Memo"}})
               && basADOX::CreateTable("AlertRuleEntry", {{"EntryID", "Number"},
                                                          {"RuleID", "Number"},
                                                          {"Operator", "Text"},
                                                          {"TableName", "Text"},
                                                          {"FieldName", "Text"},
                                                          {"Condition", "Text"},
                                                          {"Value1", "Text"},
                                                          {"Value2", "Text"}})
               && basADOX::CreateRelationship("AlertRule", "RuleID", "AlertRuleEntry", "RuleID")
               && basSchemora::ModifyFieldSize("Client", "MiddleInitial", "Text", "255")
               && basSchemora::ModifyFieldSize("Family", "MiddleInitial", "Text", "255")
               && CreateIndexes();
    });
}

} // namespace basUpdates1_6
