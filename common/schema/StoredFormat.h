#pragma once

#include <QString>

// How stored digit strings are shown.
namespace StoredFormat {

inline const QString SocialSecurityPattern = QStringLiteral("###-##-####");
inline const QString TelephonePattern = QStringLiteral("(###) ###-####");

// Fills the pattern's "#" places from the right with the stored characters, one place per
// character, so "012345678" shows as "012-34-5678": leading zeros are kept. Places without
// a character stay empty; the other pattern characters always show; characters beyond the
// places go in front. An empty text shows as an empty text.
QString byDigitPosition(const QString& stored, const QString& pattern);

} // namespace StoredFormat
