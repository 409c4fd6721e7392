// Reading the schema of a dataset without adding it: which feature types it holds, with their attributes,
// types and geometry. TLReadSchema optionally asks for the data in the format dialog, runs the engine's
// read-all-schema command on its worker thread under a modal progress dialog (Cancel stops it) and
// post-processes the results; the helpers remove the geometry attribute from the exposed format
// attributes, check names against the workspace's names encoding, and turn one result into a
// ZYVFeatureSchema.
#pragma once

#include "document/zyvfeatureschema.h"
#include "engine/schemaresult.h"

#include <QList>
#include <QSet>
#include <QString>

class TLMainDoc;
class ZYVDataTypeMgr;
class ZYVFormat;

// Why the schema is read: 1 importing feature types, 2 updating feature types.
enum TLReadSchemaOperation : int { TLReadSchemaImport = 1, TLReadSchemaUpdate = 2 };

// True when schemas were read (and the encoding check, when asked, passed). `results` is empty whenever
// the answer is false. `chosenFormat` and `chosenDataset` are set only when the dialog was shown and
// accepted.
bool TLReadSchema(TLMainDoc* doc, const QString& format, const QString& dataset, const QString& keyword, bool isSource,
                  const QString& title, const QString& help, QList<ui::cmd::SchemaResult>& results,
                  QString& chosenFormat, QString& chosenDataset, bool prompt, TLReadSchemaOperation operation,
                  bool checkEncoding);

// Takes "zyv_geometry" out of the "Source<FORMAT>_EXPOSE_FORMAT_ATTRS" pair of the meta macros; whether
// it was there. `metaMacros` is written back in every case.
bool removeZyvGeometeryAttribute(const QString& format, QString& metaMacros);

// False when a name cannot be written in the workspace's names encoding and the user declined to go on.
// `featureTypesToCheck` limits the check to those feature types (all when empty).
bool verifySchemaNamesEncoding(TLMainDoc* doc, QList<ui::cmd::SchemaResult>& results,
                               const QSet<QString>& featureTypesToCheck);

// Appends the result's attributes to `schema`: names starting with "*" never, "zyv_" ones only when kept;
// the type from the starred type, the format-specific type or the format attribute type; "DEF_PARAM:"
// types go to the definition line instead. With a format, names are made valid for it.
void GetZYVFeatureSchema(const ui::cmd::SchemaResult& result, ZYVDataTypeMgr* types, ZYVFeatureSchema& schema,
                         const QSet<QString>& keepNames, const ZYVFormat* format);
