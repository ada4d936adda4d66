#pragma once

#include <QtGlobal>
#include <bit>
#include <cstdint>
#include <unordered_set>
#include <vector>

// A set of record keys that a report fills from a million rows: AutoNumber keys count up from
// 1, so the keys up to a few million are bits of a map, which a hash set is many times slower
// to fill; any other key goes into a hash set.
class RecordKeySet {
public:
    // True when the key was not in the set yet.
    bool insert(qint64 key)
    {
        if (key >= 0 && key < BitLimit) {
            const size_t word = size_t(key) / 64;
            if (word >= m_bits.size())
                m_bits.resize(word + 1 + word / 2);
            const std::uint64_t bit = std::uint64_t(1) << (key % 64);
            if (m_bits[word] & bit)
                return false;
            m_bits[word] |= bit;
            ++m_count;
            return true;
        }
        const bool added = m_others.insert(key).second;
        m_count += added;
        return added;
    }
    bool contains(qint64 key) const
    {
        if (key >= 0 && key < BitLimit) {
            const size_t word = size_t(key) / 64;
            return word < m_bits.size() && (m_bits[word] >> (key % 64) & 1);
        }
        return m_others.contains(key);
    }
    qint64 size() const { return m_count; }
    // Every key of `other` too.
    void add(const RecordKeySet& other)
    {
        if (other.m_bits.size() > m_bits.size())
            m_bits.resize(other.m_bits.size());
        for (size_t word = 0; word < other.m_bits.size(); ++word) {
            m_count += std::popcount(other.m_bits[word] & ~m_bits[word]);
            m_bits[word] |= other.m_bits[word];
        }
        for (const qint64 key : other.m_others)
            m_count += m_others.insert(key).second;
    }

private:
    static constexpr qint64 BitLimit = qint64(1) << 26; // a map of 8 MB at most
    std::vector<std::uint64_t> m_bits;
    std::unordered_set<qint64> m_others;
    qint64 m_count = 0;
};
