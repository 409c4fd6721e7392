// The results of a search as the navigator reads them: a list of object ids (nodes by their
// object id; parameters and datasets by the number ranges TLDoc's search uses).
#pragma once

#include <QtCore/QList>

namespace zyv::pellox_rest_api {

class IndexResult
{
public:
    explicit IndexResult(unsigned long long id = 0) : id_(id) { }
    unsigned long long id() const { return id_; }

private:
    unsigned long long id_;
};

class IndexResultSet
{
public:
    void clear() { results_.clear(); }
    void append(unsigned long long id) { results_.append(IndexResult(id)); }
    int numObjects() const { return int(results_.size()); }
    const IndexResult& objectAtIndex(int index) const { return results_.at(index); }

private:
    QList<IndexResult> results_;
};

} // namespace zyv::pellox_rest_api
