/*
 * Matches port names to positions and moves features between a rule and its ports. Names and
 * feature lists are kept side by side, so a position found among the names also selects the list.
 * The index from output() is what send() and reserve() take; both do nothing for one out of range,
 * so the -1 of an unknown name drops the features.
 */
#include "engine/zyvruleio.h"

namespace {

bool samePortName(const QString& port, const QString& wanted)
{
    if (port.compare(wanted, Qt::CaseInsensitive) == 0)
        return true;
    // "<REJECTED>" and "REJECTED" name the same port.
    const auto bare = [](const QString& s) {
        // Both brackets are required, so the text has at least two characters here and the length
        // cannot turn negative.
        return s.startsWith(QLatin1Char('<')) && s.endsWith(QLatin1Char('>')) ? QStringView(s).mid(1, s.size() - 2)
                                                                               : QStringView(s);
    };
    return bare(port).compare(bare(wanted), Qt::CaseInsensitive) == 0;
}

} // namespace

ZYVRuleIO::ZYVRuleIO(QList<ZYVFeatureList> inputs, QStringList inputNames, QStringList outputNames)
    : inputs_(std::move(inputs)), inputNames_(std::move(inputNames)), outputNames_(std::move(outputNames))
{
    // Names without a supplied list get an empty one, so input() can index by any name's position.
    inputs_.resize(std::max(inputs_.size(), inputNames_.size()));
    outputs_.resize(outputNames_.size());
}

const ZYVFeatureList& ZYVRuleIO::input(const QString& name) const
{
    // Static because the caller receives a reference that must outlive the call.
    static const ZYVFeatureList none;
    for (qsizetype i = 0; i < inputNames_.size(); ++i)
        if (samePortName(inputNames_.at(i), name))
            return inputs_.at(i);
    return none;
}

ZYVFeatureList ZYVRuleIO::takeAll()
{
    ZYVFeatureList all;
    for (ZYVFeatureList& in : inputs_) {
        // Moves the first filled list instead of copying it.
        if (all.isEmpty())
            all = std::move(in);
        else
            all += in;
        in = ZYVFeatureList();
    }
    return all;
}

int ZYVRuleIO::output(const QString& name, bool fallbackFirst) const
{
    for (qsizetype i = 0; i < outputNames_.size(); ++i)
        if (samePortName(outputNames_.at(i), name))
            return int(i);
    return fallbackFirst && !outputNames_.isEmpty() ? 0 : -1;
}

void ZYVRuleIO::send(int port, ZYVFeature feature)
{
    if (port >= 0 && port < outputs_.size())
        outputs_[port].append(std::move(feature));
}

void ZYVRuleIO::send(int port, const ZYVFeatureList& features)
{
    if (port < 0 || port >= outputs_.size())
        return;
    if (outputs_[port].isEmpty())
        outputs_[port] = features;
    else
        outputs_[port] += features;
}

void ZYVRuleIO::reserve(int port, qsizetype n)
{
    if (port >= 0 && port < outputs_.size())
        outputs_[port].reserve(outputs_[port].size() + n);
}
