// The results of a search as the navigator reads them: a list of object ids (nodes by their
// object id; parameters and datasets by the number ranges TLDoc's search uses).
#pragma once

#include <QtCore/QList>

namespace zyv::pellox_rest_api {

class IndexResult
{
public:
    explicit IndexResult(unsigned long long id = 0) : m_id(id) {}
    unsigned long long id() const { return m_id; }

private:
    unsigned long long m_id;
};

class IndexResultSet
{
public:
    void clear() { m_results.clear(); }
    void append(unsigned long long id) { m_results.append(IndexResult(id)); }
    int numObjects() const { return int(m_results.size()); }
    const IndexResult& objectAtIndex(int index) const { return m_results.at(index); }

private:
    QList<IndexResult> m_results;
};

} // namespace zyv::pellox_rest_api
