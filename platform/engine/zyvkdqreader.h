// Reads a feature store (.kdq) a batch of lines at a time, from a file read in pieces or from text:
// schema lines set the feature type and the attribute order of the features after them (their other
// attributes follow in name order). A feature before the first schema line, or a line that is not a
// JSON object, fails with the file, the line and the reason.
#pragma once

#include "engine/zyvdatasetsource.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class ZYVKdqReader : public ZYVDatasetSource
{
public:
    // Opens the file; throws ZYVEngineError when it is missing or cannot be read.
    explicit ZYVKdqReader(const QString& path);
    // Over text already read; `source` names errors.
    ZYVKdqReader(QByteArray text, const QString& source);

    bool read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes) override;

private:
    // The next line (without its line end); false at the end.
    bool nextLine(QByteArray& line);

    QString path_;
    std::unique_ptr<QFile> file_;
    QByteArray buffer_;
    qsizetype pos_ = 0;
    bool ended_ = false;
    int line_ = 0;
    bool haveSchema_ = false;
    QString featureType_;
    QStringList order_;
    ZYVAttributeNames lastNames_;
};
