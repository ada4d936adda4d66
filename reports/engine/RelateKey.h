#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <unordered_map>

namespace report {

// What relates a child row to its parent: whole numbers (and reals that are whole) match as
// numbers, anything else as text; Null matches nothing.
struct RelateKey {
    enum { Null, Number, Text } type = Null;
    qint64 number = 0;
    QString text;
};

// The key of a stored value.
RelateKey relateKey(const QVariant& stored);

// Numbers a key on first sight; -1 for Null.
class KeyNumbers {
public:
    int find(const RelateKey& key) const
    {
        if (key.type == RelateKey::Number) {
            const auto at = m_numbers.find(key.number);
            return at == m_numbers.end() ? -1 : at->second;
        }
        return key.type == RelateKey::Text ? m_texts.value(key.text, -1) : -1;
    }
    int add(const RelateKey& key)
    {
        const int known = find(key);
        if (known >= 0 || key.type == RelateKey::Null)
            return known;
        if (key.type == RelateKey::Number)
            m_numbers.emplace(key.number, m_count);
        else
            m_texts.insert(key.text, m_count);
        return m_count++;
    }
    int count() const { return m_count; }

private:
    std::unordered_map<qint64, int> m_numbers;
    QHash<QString, int> m_texts;
    int m_count = 0;
};

} // namespace report
