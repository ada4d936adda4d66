#pragma once

class TestDatabase;

// The records the searches are tried on, by the search's own tests and the search bar's.
namespace SearchedRecords {

// Clients 1 O'Brien, 2 Smith (a household with two members), 3 Smithers (one member who has
// no relationship entry); volunteers 1 Adams (active), 2 Baker.
void fill(TestDatabase& db);

} // namespace SearchedRecords
