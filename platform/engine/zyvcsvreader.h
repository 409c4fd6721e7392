// Reads a CSV dataset feature by feature, the file in pieces, so that a large file costs the engine no
// more than its pieces: the text decoded in the dataset's encoding, rows split at its separator, the
// field names from the first row (or col0, col1, ... without one), blank lines skipped wherever they are.
// Bytes the encoding does not allow, a row of another number of fields, an open quote or text after a
// closing quote fail with the file, the line (and column) and the reason.
#pragma once

#include "engine/zyvcsvsettings.h"
#include "engine/zyvcsvtokenizer.h"
#include "engine/zyvdatasetsource.h"
#include "engine/zyvtextcodec.h"

#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QStringList>

class ZYVCsvReader : public ZYVDatasetSource
{
public:
    // Opens the file; throws ZYVEngineError when it is missing or cannot be read.
    ZYVCsvReader(const QString& path, const ZYVCsvSettings& settings);

    // The next feature (of the feature type named after the file); false at the end of the file.
    bool next(ZYVFeature& feature);
    bool read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes) override;

private:
    // Reads and decodes the next piece of the file into the tokenizer; false when the file had ended.
    bool readPiece();
    void takeHeader(const QStringList& row, int line);

    QString path_;
    ZYVCsvSettings settings_;
    QFile file_;
    ZYVTextCodec codec_;
    ZYVCsvTokenizer rows_;
    QString featureType_;
    ZYVAttributeNames names_;
    bool haveNames_ = false;
    bool ended_ = false;
    QStringList row_;
};
