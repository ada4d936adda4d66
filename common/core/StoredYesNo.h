#pragma once

#include <QVariant>
#include <optional>

// Yes/No values as the file stores them: this program writes 1 and 0; earlier versions and other
// tools may have stored -1 for Yes, or the words. Every stored Yes/No that is shown or printed
// is read here, so that a box ticked in a window prints Yes in a report.
namespace StoredYesNo {

// Yes for a number other than 0 (-1, 1) and for "True" or "Yes"; No for 0 and for "False" or
// "No" (words in any letter case, blanks around them, numbers also as text); nothing for Null,
// an empty text, and any other value.
std::optional<bool> read(const QVariant& stored);

} // namespace StoredYesNo
