/*
 * Reads a word- and line-oriented workspace text and builds its datasets, feature types,
 * transformers, links and comments in a TLMainDoc. The text is decoded once into text_, and each
 * later pass scans that string from the start for its own keywords. Settings have to be read
 * before the other passes, because they create the datasets and store the source and target
 * keywords by which nodes are looked up. Feature types and transformers come before the links and
 * comments, which find them by name. A full load runs all the passes, a half load only those for
 * one side, and errors or a refusal by the user leave as WorkspaceLoaderException.
 */
#include "document/controlfile.h"
#include "catalogue/zyvgeomtypemgr.h"
#include "catalogue/zyvdatatypemgr.h"

#include "actions/tlimportfeaturetypesaction.h"
#include "catalogue/attributetype.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller_app.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "toolkit/encoding.h"
#include "uicore/parsabletext.h"
#include "uicore/textutil.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/transformernodemgr.h"
#include "wsmodel/workspaceloaderexception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringEncoder>

#include <optional>

namespace {

// Doubles as the mark for "no POSITION given": a feature type left here asks for a layout, and a
// comment left here is not created. A file that writes -1000 1000 is treated the same way.
const QPointF kCfDefaultPosition(-1000, 1000);
// In this role the geometry and data type tables are left alone, and the reader's feature types
// are made dynamic.
const QString kCfSchemaReaderRole = QStringLiteral("SCHEMA_READER");
const QString kCfSchemaFormat = QStringLiteral("SCHEMA");
const QString kCfDefParamPrefix = QStringLiteral("DEF_PARAM:");
// Includes the opening brace, so that what follows the prefix starts directly with the index
// digits.
const QString kCfNamedGeomPrefix = QStringLiteral("zyv_named_geom{");

// The context is the fixed string "ControlFile", so the free functions here share one set of
// translations; a text without a translation comes back unchanged.
QString cf_tr(const char* text)
{
    return QCoreApplication::translate("ControlFile", text);
}

// Since this does not return, callers use a pointer straight after the check that guards it,
// without an else branch. The two flags travel in the exception: whether the user has already been
// told, and whether the user chose to stop.
[[noreturn]] void cf_fail(const QString& message, bool reported = false, bool userChoice = false)
{
    throw WorkspaceLoaderException(message, QString(), 0, 0, reported, userChoice);
}

// A decimal 32-bit integer, else 0.
int cf_toInt(const QString& text)
{
    // toInt() refuses trailing text and overflow, so "12px" and "3000000000" both give 0 and
    // cannot be told from a written 0.
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Only these ASCII characters separate words; a no-break space, which QChar::isSpace() would
// accept, stays part of the word.
bool cf_isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\f' || c == u'\v';
}

bool cf_isSpace(QChar c)
{
    return cf_isBlank(c) || c == u'\n' || c == u'\r';
}

// Replaces every occurrence, in any letter case and inside longer words too: "SHAPE_ARC
// shape_point" becomes "shape_polyline shape_point".
QString cf_polylineForArc(QString text)
{
    static const QRegularExpression arc(QStringLiteral("shape_arc"), QRegularExpression::CaseInsensitiveOption);
    return text.replace(arc, QStringLiteral("shape_polyline"));
}

// QPointF compares with a tolerance, but positions are read as integers, so a neighbour such as
// (-1001, 1000) is still told apart.
bool cf_fuzzyDefault(const QPointF& p)
{
    return p == kCfDefaultPosition;
}

// Keeps the tokenizer flags in one place, so that settings, the version line and attribute links
// are all split by the same rules.
QStringList cf_tokenList(const QString& operand)
{
    return ui::core::tokenizeLine(operand, nullptr, false, true, false);
}

// Splits at the space character only, so a tab stays inside a word. Runs of spaces yield no empty
// words: "a  b" gives a and b.
QStringList cf_wordList(const QString& operand)
{
    return operand.split(u' ', Qt::SkipEmptyParts);
}

// Text in rich text: "|" stands for a line break; trailing breaks are dropped.
QString cf_commentHtml(QString text)
{
    // The order of the steps matters: breaks are made first so that trailing ones can be cut, and
    // escaping comes before "<br>" goes in, or the tag itself would be escaped. "a<b|c||" becomes
    // "a&lt;b<br>c".
    text.replace(u'|', u'\n');
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text.toHtmlEscaped().replace(u'\n', QLatin1String("<br>"));
}

} // namespace

// The word scan over the decoded text: words are whitespace-separated; an operand "rest" is the rest
// of a line (after blanks and line ends), trailing blanks included.
class ControlFile::Words
{
public:
    // Keeps a reference and no copy, so the text must outlive the scanner and must not change
    // while it is in use.
    explicit Words(const QString& text) : text_(text) { }

    // The next word; null at the end of the text.
    QString next()
    {
        const qsizetype n = text_.size();
        while (pos_ < n && cf_isSpace(text_.at(pos_)))
            ++pos_;
        if (pos_ >= n)
            return QString();
        const qsizetype start = pos_;
        while (pos_ < n && !cf_isSpace(text_.at(pos_)))
            ++pos_;
        return text_.mid(start, pos_ - start);
    }
    // The word is consumed even when it is not a number, so the scan moves on by one word in
    // either case.
    int nextInt() { return cf_toInt(next()); }
    QString rest()
    {
        // Line ends are skipped before the operand starts, so a keyword with nothing after it on
        // its line takes the next non-blank line as its operand.
        const qsizetype n = text_.size();
        while (pos_ < n && cf_isSpace(text_.at(pos_)))
            ++pos_;
        const qsizetype start = pos_;
        while (pos_ < n && text_.at(pos_) != u'\n' && text_.at(pos_) != u'\r')
            ++pos_;
        return text_.mid(start, pos_ - start);
    }

private:
    const QString& text_;
    // The only scanning state. Block readers share one Words object with their caller, so each
    // goes on exactly where the other stopped.
    qsizetype pos_ = 0;
};

// Collects what one feature type block says. Its keywords may come in any order and a named
// geometry is spread over several lines, so most of it is applied only when the block ends.
struct ControlFile::FeatureBlock
{
    // One named geometry, put together from separate ATTRIBUTE_EX lines that carry the same index.
    struct NamedGeometryEntry
    {
        QString name;
        QString spatialType;
        QList<QString> types;
    };

    bool source = true;
    QString keyword;
    // Null until a NAME has been accepted; the other keywords of a block are handled only while it
    // is set.
    TLRecordNode* featureType = nullptr;
    // The name as the file has it. The document may give the feature type a different one, so
    // compare with featureType->name().
    QString requestedName;
    bool editable = false;
    bool dynamic = false;
    QPointF position = kCfDefaultPosition;
    QString geometry;
    QList<TLRecordFieldInfo> fields;
    // A single string of name,value pairs joined by semicolons, such as "a,1;b,2".
    QString nonGuiParameters;
    // Indexed by the number in the file. Indexes may have gaps: after 0 and 2, slot 1 exists but
    // holds no value and is passed over at the end.
    std::vector<std::optional<NamedGeometryEntry>> namedGeometries;
    // True only when the caller's names encoding and the document's are both valid and differ in
    // effect; otherwise names are not tested.
    bool checkEncoding = false;
    // Limits the encoding question to one per block, however many names fail.
    bool encodingAsked = false;
    QByteArray namesEncoding;
};

ControlFile::ControlFile(TLMainDoc* doc, const QString& path) : path_(path), doc_(doc) { }

ControlFile::~ControlFile()
{
    // The stream is detached first, so that it no longer refers to the file when that is closed.
    stream_.setDevice(nullptr);
    file_.close();
}

// Returns the name as written, or a null string when the marker is absent, no word follows it, or
// Encoding does not know the name. readVersion() relies on null to tell whether the first line
// looked like a workspace header.
QString ControlFile::workspaceEncodingName(const QString& line)
{
    // "#! <encoding>" (any further words after the name are the writer's own).
    QString text = line.trimmed();
    if (!text.startsWith(QLatin1String("#!")))
        return QString();
    const QStringList words = text.mid(2).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QString();
    const QByteArray name = words.first().toLatin1();
    return vxk::Encoding::fromName(name).isValid() ? words.first() : QString();
}

// Compares what readSettings() stored. Each type is stored only when its half is loaded, so
// reading one half fills just one side of this test.
bool ControlFile::isDataVirtualizationWorkspace() const
{
    return sourceType_ == TLMainDoc::kDataVirtualizationFormat && targetType_ == TLMainDoc::kDataVirtualizationFormat;
}

// fullRead does not change how much is read; it only sets the user-choice flag of the exception
// thrown when the file cannot be opened.
void ControlFile::open(bool fullRead)
{
    file_.setFileName(path_);
    if (!file_.open(QIODevice::ReadOnly))
        cf_fail(cf_tr("File Error!\nCould not open file: %1").arg(path_), true, fullRead);
    stream_.setDevice(&file_);
}

// Returns true or leaves by exception, in which case needsLayout is not written. What has been
// added to the document by then is not removed here, unlike in loadHalf().
bool ControlFile::loadAll(bool* needsLayout)
{
    loadSource_ = true;
    loadTarget_ = true;
    open(true);
    // Must come first: it fills text_, which all the following passes scan.
    readVersion();
    // Creates the reader and writer and stores their keywords; feature types, links and anchors
    // are looked up under these.
    readSettings();
    readLookupTables();
    readGeometryTypes();
    readDataTypes();
    // CONSTANT blocks never had an effect: nothing is made of them.
    readFeatureTypes();
    // Fills transformers_, from which the generic links and the comments resolve transformer
    // names.
    readTransformers();
    readLinks();
    readGenericFeatureLinks();
    readGenericAttributeLinks();
    readComments();
    if (doc_ && doc_->parent() && doc_->parent()->delegate())
        doc_->parent()->delegate()->notifyOfChangeActiveDoc(doc_);
    // Runs last because it deletes the feature types of the first writer and imports them anew.
    if (importTargetDefinitions_)
        importDestDefs();
    if (needsLayout)
        *needsLayout = needsLayout_;
    return true;
}

// Reads only one side and leaves out lookup tables, transformers, links and comments. The role and
// the names encoding are set before any pass because the passes branch on them.
bool ControlFile::loadHalf(bool source, const QString& role, const QString& namesEncoding, bool readFeatureTypes)
{
    loadSource_ = source;
    loadTarget_ = !source;
    datasetRole_ = role;
    namesEncoding_ = namesEncoding;
    open(false);
    // Remembers the datasets that were there before, so that a failed read removes only the ones
    // it added and keeps the user's own.
    const QStringList before = doc_ ? doc_->keywords() : QStringList();
    try {
        readVersion();
        readSettings();
        readGeometryTypes();
        readDataTypes();
        // The parameter hides the method of the same name, hence the explicit this.
        if (readFeatureTypes)
            this->readFeatureTypes();
        // readSettings() notes the import request in every read, a source read included; there the
        // writer is not being loaded, so the import is left out.
        if (importTargetDefinitions_ && !loadSource_)
            importDestDefs();
    } catch (...) {
        // What this read made goes again (the datasets take their feature types with them).
        if (doc_)
            for (const QString& keyword : doc_->keywords())
                if (!before.contains(keyword))
                    doc_->removeDatasetWithKeyword(keyword);
        // Passed on after the cleanup, so the caller still sees why the load stopped.
        throw;
    }
    return true;
}

// Goes over the file twice: once by line, to find the encoding name and the version, then as a
// whole into text_. The first line is used for the encoding only; a version written there is not
// looked at.
void ControlFile::readVersion()
{
    stream_.seek(0);
    stream_.resetStatus();
    // Stays -1 when there is no version line, which is told apart from a version other than 1 when
    // the question is chosen below.
    int version = -1;
    QString encodingName;
    QString line;
    bool first = true;
    while (stream_.readLineInto(&line)) {
        if (first) {
            first = false;
            encodingName = workspaceEncodingName(line);
            continue;
        }
        // A cheap test that spares tokenizing every line of a large file.
        if (!line.contains(QLatin1String("WORKSPACE_VERSION")))
            continue;
        const QStringList tokens = cf_tokenList(line);
        if (tokens.size() >= 2 && tokens.first() == QLatin1String("WORKSPACE_VERSION")) {
            version = cf_toInt(tokens.at(1));
            break;
        }
    }
    // The scan above has moved the stream, possibly past its end, so both position and status are
    // reset before the full read.
    stream_.seek(0);
    stream_.resetStatus();
    // Has to happen between the rewind and readAll(), since the codec decides how the text is
    // decoded. Only a file that names UTF-8, read in a process that is not UTF-8, switches it; for
    // other names the stream keeps its codec.
    if (!vxk::encoding::Process.isUtf8() && !encodingName.isEmpty()
        && vxk::Encoding::fromName(encodingName.toLatin1()).isUtf8())
        stream_.setCodec(encodingName.toLatin1());
    text_ = stream_.readAll();

    if (version == 1)
        return;
    // The first text needs both signs to be missing. A file with a known encoding in its first
    // line but no version line gets the second text, as does one with version 2.
    const QString text = version == -1 && encodingName.isNull()
        ? cf_tr("This file does not appear to be a workspace. Do you wish to continue to open it?")
        : cf_tr("Warning: This workspace was made with a different version of ZYV Trellan. It may be "
             "incompatible with this ZYV version.\n\nDo you wish to continue?");
    bool checked = false;
    const QMessageBox::StandardButton answer = QZYVMessageBox::showMessageBox(
        doccontroller::mainParent(), QMessageBox::Warning, doccontroller::displayName(), text, QString(), QString(),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0, checked);
    // Any answer but Yes, closing the box included, stops the load. Both flags are set: the user
    // has seen the message and has made the choice.
    if (answer != QMessageBox::Yes)
        cf_fail(cf_tr("Load operation aborted by user"), true, true);
}

// Goes over the lines twice. The first pass adds the datasets, the second applies the settings to
// them, so a setting may stand above the SOURCE_TYPE or TARGET_TYPE line it belongs to.
void ControlFile::readSettings()
{
    if (!doc_)
        return;
    // The lines are looked at where they stand in the text (a copy of every line would double the
    // memory a large file takes); only a setting's keyword and operand are made into strings.
    QList<QStringView> lines;
    for (const QStringView line : QStringView(text_).tokenize(u'\n'))
        lines.append(line);
    const auto split = [](QStringView raw, QString& keyword, QString& operand) {
        // The text is cut at line feeds only, so trimming also removes the carriage return of a
        // CRLF file.
        const QStringView line = raw.trimmed();
        qsizetype space = 0;
        while (space < line.size() && !cf_isSpace(line.at(space)))
            ++space;
        // Marks a line that has a keyword but no operand. For comparison, "SOURCE_PARAMETER  DIR
        // a b" splits into "SOURCE_PARAMETER" and "DIR  a b": blanks around the operand go, those
        // inside it stay.
        if (space == line.size())
            space = -1;
        // Every setting's keyword is a short word with an underscore: the lines of other words (a name
        // of millions of characters, say) are not copied at all.
        const QStringView first = space < 0 ? line : line.left(space);
        // A line that fails this test gets an empty keyword, which the first pass matches to
        // nothing and the second skips.
        const bool setting = first.size() <= 64 && first.contains(u'_');
        keyword = setting ? first.toString() : QString();
        operand = setting && space >= 0 ? line.mid(space + 1).trimmed().toString() : QString();
    };
    QString keyword;
    QString operand;
    bool readerAdded = false;
    bool writerAdded = false;
    for (const QStringView raw : std::as_const(lines)) {
        split(raw, keyword, operand);
        if (keyword == QLatin1String("SOURCE_TYPE") && loadSource_) {
            sourceType_ = operand;
            DatasetMgr* mgr = doc_->addReader(operand, QString());
            // The document chooses the keyword under which the new dataset is known, so it is
            // taken from the manager and not from the file.
            sourceKeyword_ = mgr->keyword();
            if (datasetRole_ == kCfSchemaReaderRole)
                mgr->setSchemaReader(true);
            readerAdded = true;
        } else if (keyword == QLatin1String("TARGET_TYPE") && loadTarget_) {
            targetType_ = operand;
            targetKeyword_ = doc_->addWriter(operand, QString())->keyword();
            writerAdded = true;
        }
    }
    for (const QStringView raw : std::as_const(lines)) {
        split(raw, keyword, operand);
        if (keyword.isEmpty())
            continue;
        // Keywords without a SOURCE_ prefix, such as ATTR_CASE or MULTI_GEOM_ALLOWED, count as
        // settings of the target, apart from the two named here.
        const bool src = keyword.startsWith(QLatin1String("SOURCE_")) || keyword == QLatin1String("NO_SOURCE_ATTRS")
            || keyword == QLatin1String("NO_SOURCE_DEFS");
        // These are applied whichever half is being loaded.
        const bool any = keyword == QLatin1String("ATTR_MAX_LENGTH")
            || keyword == QLatin1String("IMPORT_TARGET_DEFINITIONS") || keyword.startsWith(QLatin1String("VIEW_"));
        if (!any && (src ? !loadSource_ : !loadTarget_))
            continue;
        const QString& k = src ? sourceKeyword_ : targetKeyword_;
        // May be null when this half has no dataset; the branches that use it check first.
        DatasetMgr* mgr = doc_->datasetMgr(k);
        if (keyword == QLatin1String("SOURCE_COORDSYS") || keyword == QLatin1String("TARGET_COORDSYS")) {
            if (mgr)
                mgr->setCoordinateSystemParameterValue(operand);
        } else if (keyword == QLatin1String("SOURCE_DEF_LINE_PARMS")
                   || keyword == QLatin1String("TARGET_DEF_LINE_PARMS")) {
            const QStringList tokens = cf_tokenList(operand);
            doc_->setDeflineParms(k, tokens);
            QHash<QString, QString>& defaults = src ? sourceDeflineDefaults_ : targetDeflineDefaults_;
            // Pairs of a GUI line and its default; an odd last token and GUI lines under three tokens
            // are passed over.
            for (qsizetype i = 0; i + 1 < tokens.size(); i += 2) {
                // The third token of the GUI line is the parameter name. A line with the tokens A,
                // B, dir, followed by the token x, stores x as the default of dir.
                const QStringList gui = cf_tokenList(tokens.at(i));
                if (gui.size() >= 3)
                    defaults.insert(gui.at(2), tokens.at(i + 1));
            }
        } else if (keyword == QLatin1String("SOURCE_PARAMETER") || keyword == QLatin1String("TARGET_PARAMETER")) {
            // Only the first space separates name and value, so "DIR a b" sets DIR to "a b".
            // Without a space the value is null.
            const qsizetype space = operand.indexOf(u' ');
            const QString name = space < 0 ? operand : operand.left(space);
            if (mgr && !name.isEmpty())
                mgr->setParameterValue(name, space < 0 ? QString() : operand.mid(space + 1).trimmed());
        } else if (keyword == QLatin1String("SOURCE_EXPOSABLE_ATTRS")
                   || keyword == QLatin1String("TARGET_EXPOSABLE_ATTRS")) {
            doc_->recordNodeMgr()->setFormatAttributeList(k, cf_tokenList(operand));
        } else if (keyword == QLatin1String("SOURCE_ATTR_INDEX_TYPES")
                   || keyword == QLatin1String("TARGET_ATTR_INDEX_TYPES")) {
            doc_->setAttributeIndexTypes(k, cf_wordList(operand));
        } else if (keyword == QLatin1String("SOURCE_DEFLINE_TEMPLATE")
                   || keyword == QLatin1String("TARGET_DEFLINE_TEMPLATE")) {
            doc_->setDeflineTemplate(k, operand);
        } else if (keyword == QLatin1String("NO_SOURCE_ATTRS") || keyword == QLatin1String("NO_TARGET_ATTRS")) {
            // The presence of the keyword is the whole setting and its operand is ignored; the
            // same holds for the other branches that pass a fixed true or false.
            doc_->setDeflineAttrs(k, false);
        } else if (keyword == QLatin1String("NO_SOURCE_DEFS") || keyword == QLatin1String("NO_TARGET_DEFS")) {
            doc_->setFormatNeedsDefs(k, false);
        } else if (keyword == QLatin1String("ALLOWED_FEATURE_TYPES")) {
            doc_->setAllowedFeatureTypes(k, cf_wordList(operand));
        } else if (keyword == QLatin1String("ATTR_CASE")) {
            doc_->setAttrCase(k, operand);
        } else if (keyword == QLatin1String("ATTR_MAX_LENGTH")) {
            // In every read, for the writer (whose keyword is empty in a source-half read: nothing then).
            doc_->setAttrMaxLength(targetKeyword_, cf_toInt(operand));
        } else if (keyword == QLatin1String("FEATURE_TYPE_CASE")) {
            doc_->setFeatureTypeCase(k, operand);
        } else if (keyword == QLatin1String("FEATURE_TYPE_INVALID_CHARS")) {
            doc_->setFeatureTypeInvalidChars(k, operand);
        } else if (keyword == QLatin1String("FEATURE_TYPE_LENGTH")) {
            doc_->setFeatureTypeMaxLength(k, cf_toInt(operand));
        } else if (keyword == QLatin1String("TARGET_ATTR_NAMES_INVALID_CHARS")) {
            doc_->setAttrNameInvalidChars(k, operand);
        } else if (keyword == QLatin1String("TARGET_FEATURE_TYPE_VALIDATION_SCRIPT")) {
            doc_->setFeatTypeValidationScript(k, operand);
        } else if (keyword == QLatin1String("MULTI_GEOM_ALLOWED")) {
            doc_->setMultiGeomTypesAllowed(k, true);
        } else if (keyword == QLatin1String("NO_TARGET_FEATURE_TYPE_FANOUT")) {
            doc_->setSupportsFeatureTypeFanout(k, false);
        } else if (keyword == QLatin1String("SOURCE_KEYWORD") || keyword == QLatin1String("TARGET_KEYWORD")) {
            // Maps the keyword the file uses to the one the document assigned in this read. It is
            // listed as new only if this read also added the dataset.
            keywordMapping_.insert(operand, k);
            if (src ? readerAdded : writerAdded)
                newKeywords_.insert(operand);
        } else if (keyword == QLatin1String("IMPORT_TARGET_DEFINITIONS")) {
            // Only noted here; the import itself runs once the rest of the load is done.
            importTargetDefinitions_ = true;
        } else if (keyword == QLatin1String("VIEW_TL_POSITION")) {
            // Missing numbers count as 0, so "5" alone gives the position (5, 0).
            const QStringList xy = cf_wordList(operand);
            doc_->setViewPosition(QPointF(cf_toInt(xy.value(0)), cf_toInt(xy.value(1))));
        } else if (keyword == QLatin1String("VIEW_ZOOM_SCALE")) {
            doc_->setZoomScale(cf_toInt(operand));
        }
    }
}

void ControlFile::readLookupTables()
{
    if (!doc_)
        return;
    Words words(text_);
    for (QString w = words.next(); !w.isNull(); w = words.next())
        if (w == QLatin1String("LOOKUP_TABLE")) {
            // The table name is a single word; everything after it on the line is entries. Taking
            // these with rest() also keeps a LOOKUP_TABLE inside an entry from being read as a
            // keyword.
            const QString name = words.next();
            if (name.isNull())
                break;
            doc_->createLookupTable(name);
            const QString rest = words.rest();
            // A table without entries stays empty (rather than holding one empty key).
            const QStringList parts =
                rest.isEmpty() ? QStringList() : rest.split(u'|', Qt::KeepEmptyParts, Qt::CaseSensitive);
            // Keys and values alternate, and a last key without a value gets a null string:
            // "a|1|b" stores a with 1 and b with nothing.
            for (qsizetype i = 0; i < parts.size(); i += 2)
                doc_->addLookupTableEntry(name, parts.at(i), i + 1 < parts.size() ? parts.at(i + 1) : QString());
        }
}

void ControlFile::readGeometryTypes()
{
    TLSuperDoc* super = doc_ ? doc_->parent() : nullptr;
    // The type tables belong to the parent document, so without one there is nothing to fill.
    if (!super || datasetRole_ == kCfSchemaReaderRole)
        return;
    Words words(text_);
    for (QString w = words.next(); !w.isNull(); w = words.next()) {
        const bool source = w == QLatin1String("SOURCE_GEOMTYPE");
        if (!source && w != QLatin1String("TARGET_GEOMTYPE"))
            continue;
        // Both operands are consumed before the half is checked, so that the operands of a skipped
        // line are not scanned as keywords.
        QString formatGeom = words.next();
        const QString zyvGeom = words.next();
        if (!(source ? loadSource_ : loadTarget_) || formatGeom.isEmpty() || zyvGeom.isEmpty())
            continue;
        // Matches the exact lower-case word only, unlike cf_polylineForArc(), which works in any
        // case and within longer text.
        if (formatGeom == QLatin1String("shape_arc"))
            formatGeom = QStringLiteral("shape_polyline");
        if (ZYVGeomTypeMgr* types = super->zyvGeomTypeMgr(source ? sourceType_ : targetType_, source, true))
            types->addGeomType(formatGeom, zyvGeom);
    }
}

void ControlFile::readDataTypes()
{
    TLSuperDoc* super = doc_ ? doc_->parent() : nullptr;
    if (!super || datasetRole_ == kCfSchemaReaderRole)
        return;
    Words words(text_);
    for (QString w = words.next(); !w.isNull(); w = words.next()) {
        const bool source = w == QLatin1String("SOURCE_DATATYPE");
        if (!source && w != QLatin1String("TARGET_DATATYPE"))
            continue;
        const QString formatType = words.next();
        // Runs to the end of the line, so the mapped type may contain blanks; readGeometryTypes()
        // takes a single word instead.
        const QString zyvType = words.rest().trimmed();
        if (!(source ? loadSource_ : loadTarget_) || formatType.isEmpty() || zyvType.isEmpty())
            continue;
        // An unknown format has no type table to add to.
        if (ZYVDataTypeMgr* types = super->zyvDataTypeMgr(source ? sourceType_ : targetType_, source, true))
            types->addDataTypeMapping(formatType, zyvType, AttributeType::Plain);
    }
}

// Tests whether a name fits the document's names encoding and asks the user if it does not.
// Returning means the load goes on; a refusal removes the dataset and throws.
void ControlFile::checkNamesEncoding(FeatureBlock& block, const QString& name, bool featureTypeName)
{
    if (!block.checkEncoding || block.encodingAsked)
        return;
    // An encoding for which Qt has no encoder is handled like a name that does not fit: the user
    // is asked.
    QStringEncoder encoder(block.namesEncoding.constData());
    if (encoder.isValid()) {
        (void)encoder.encode(name);
        // The error state is known only after encode() has run, so the encoded bytes are dropped
        // and only the flag counts.
        if (!encoder.hasError())
            return;
    }
    // Set before the box is shown, so a Yes also covers the later names of this block. The next
    // block asks again.
    block.encodingAsked = true;
    qzyvmessagebox_optargs::ShowWarning options;
    options.title = doccontroller::displayName();
    options.yesNoButtons = true;
    options.defaultYes = false;
    const QString text = featureTypeName
        ? cf_tr("The feature type name \"%1\" cannot be written in the names encoding %2. Do you wish to continue?")
        : cf_tr("The attribute name \"%1\" cannot be written in the names encoding %2. Do you wish to continue?");
    if (QZYVMessageBox::showWarning(doccontroller::mainParent(),
                                    text.arg(name.toHtmlEscaped(), QString::fromLatin1(block.namesEncoding)), options))
        return;
    // Removes the feature types of this dataset, those of earlier blocks included, and then the
    // dataset itself, since loadAll() does no cleanup when the exception passes through.
    for (TLRecordNode* node : doc_->recordNodeMgr()->getList(block.keyword))
        doc_->deleteObject(node->id());
    if (doc_->datasetMgr(block.keyword))
        doc_->removeDatasetWithKeyword(block.keyword);
    cf_fail(cf_tr("Load operation aborted by user because of mismatch between schema names encoding."), true, true);
}

void ControlFile::readFeatureTypes()
{
    if (!doc_)
        return;
    // A schema reader gets dynamic feature types and stops here, without reading any block. A
    // source of the SCHEMA format is made dynamic as well, but its blocks are still read.
    if (datasetRole_ == kCfSchemaReaderRole || sourceType_ == kCfSchemaFormat) {
        if (DatasetMgr* mgr = doc_->datasetMgr(sourceKeyword_))
            mgr->makeFeatureTypesToReadDynamic();
        if (sourceType_ != kCfSchemaFormat)
            return;
    }
    // Fetched once for all blocks: index 0 holds the source's format attributes, index 1 the
    // target's. readFeatureTypeBlock() picks by the same index.
    formatAttributes_[0] = doc_->recordNodeMgr()->getFormatAttributes(sourceKeyword_);
    formatAttributes_[1] = doc_->recordNodeMgr()->getFormatAttributes(targetKeyword_);
    Words words(text_);
    QString w = words.next();
    // The block reader returns the word that ended it, and that word may open the next block. It
    // is therefore tested again before another one is fetched.
    while (!w.isNull()) {
        if (w == QLatin1String("SOURCE_FEATURE") && loadSource_ && !sourceKeyword_.isEmpty())
            w = readFeatureTypeBlock(words, true);
        else if (w == QLatin1String("TARGET_FEATURE") && loadTarget_ && !targetKeyword_.isEmpty())
            w = readFeatureTypeBlock(words, false);
        else
            w = words.next();
    }
    // Called once after the last block, when all feature types of the file exist.
    doc_->updateFeatureTypesToRead();
}

// Reads one SOURCE_FEATURE or TARGET_FEATURE block and returns the first word that does not belong
// to it, or null at the end of the text. The caller must test that word, as it has already been
// consumed.
QString ControlFile::readFeatureTypeBlock(Words& words, bool source)
{
    FeatureBlock block;
    block.source = source;
    block.keyword = source ? sourceKeyword_ : targetKeyword_;
    block.editable = !source;
    const vxk::Encoding callers = vxk::Encoding::fromName(namesEncoding_.toLatin1());
    const vxk::Encoding names = vxk::Encoding::fromName(doc_->zyvNamesEncoding().toLatin1());
    // Compares effective types and not names, so two names for one encoding do not trigger the
    // check.
    block.checkEncoding = callers.isValid() && names.isValid() && callers.effectiveType() != names.effectiveType();
    block.namesEncoding = names.name();

    // Matches a numbered list index, so that "list{0}.x" and "list{12}.x" both become "list{}.x".
    static const QRegularExpression listIndex(QStringLiteral("\\{[0-9]+\\}"));
    const QSet<QString>& halfFormatAttributes = formatAttributes_[source ? 0 : 1];
    const auto addField = [&](const QString& name, const QString& type) {
        if (name.isEmpty())
            return;
        TLRecordFieldInfo field;
        field.name = name;
        field.type = type;
        // Looked up by the name as written, before list indexes are taken out of it.
        field.formatAttribute = halfFormatAttributes.contains(name);
        // Also true for the target blocks of a full load. Only a read of the target half alone
        // keeps the indexes and passes on repeated names; otherwise the first field of a name wins
        // and the rest are dropped.
        if (loadSource_) {
            field.name.replace(listIndex, QStringLiteral("{}"));
            for (const TLRecordFieldInfo& existing : std::as_const(block.fields))
                if (existing.name == field.name)
                    return;
        }
        block.fields.append(field);
    };
    const auto appendNonGui = [&](const QString& name, const QString& value) {
        if (!block.nonGuiParameters.isEmpty())
            block.nonGuiParameters += u';';
        block.nonGuiParameters += name + u',' + value;
    };
    // The block ends at the first word that is not one of its keywords; a NAME the document refuses
    // ends it at once.
    const auto finish = [&]() {
        TLRecordNode* ft = block.featureType;
        if (!ft)
            return;
        if (!block.namedGeometries.empty()) {
            // Named geometries replace whatever a FEAT_GEOMTYPE line has set.
            ft->setGeometries({});
            for (const auto& slot : block.namedGeometries) {
                // A gap in the indexes or a geometry without any type is passed over; a missing
                // name or spatial type alone does not stop it.
                if (!slot || slot->types.isEmpty())
                    continue;
                QStringList types;
                for (const QString& t : slot->types)
                    types.append(cf_polylineForArc(t));
                // Makes the result independent of the order of the lines: "shape_polyline" and
                // "shape_point" are always joined as "shape_point shape_polyline".
                types.sort(Qt::CaseSensitive);
                ft->setGeomString(slot->name, types.join(u' '), slot->spatialType);
            }
        }
        // If the document changed the name of a dynamic writer's DYNAMIC type when adding it, the
        // exact name is put back here.
        if (!source && block.dynamic && block.requestedName == QLatin1String("DYNAMIC")
            && ft->name() != block.requestedName)
            doc_->recordNodeMgr()->renameNode(ft, block.requestedName, false, false);
        ft->addFieldsBulk(block.fields);
        if (TLFeatureType* type = ft->recordFeatureType())
            type->setCollapsed(true);
        const QHash<QString, QString>& defaults = source ? sourceDeflineDefaults_ : targetDeflineDefaults_;
        // Works on a copy of each default, so the placeholder remains for the next feature type.
        // For a type named roads, "%FEATURETYPE%.dat" is set as "roads.dat".
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            ft->setDeflineParm(it.key(), QString(it.value()).replace(QLatin1String("%FEATURETYPE%"), ft->name()));
        ft->setNonGUIDeflineParm(block.nonGuiParameters);
        if (!cf_fuzzyDefault(block.position))
            ft->setLocation(block.position);
        else
            needsLayout_ = true;
        if (block.dynamic) {
            if (source) {
                ft->setMergeFeatureType(true);
                // A dynamic source is one merged feature type whose filter lets every name
                // through.
                ft->setMergeFilter(QStringLiteral("*"));
            } else {
                ft->setDynamicSchemaEnabled(true);
                // A dynamic writer takes its schema from the reader, so sourceKeyword_ must
                // already be known from the settings.
                ft->setSchemaSources({sourceKeyword_});
                ft->setAttributeDefinition(2);
                ft->updateGeometryDefinition();
            }
        } else if (!source && writerUsesDefinitions_ && !cannedSchema_) {
            ft->setAttributeDefinition(0);
        }
    };

    for (;;) {
        const QString w = words.next();
        if (w == QLatin1String("NOT_EDITABLE")) {
            block.editable = false;
        } else if (w == QLatin1String("NAME")) {
            // A second NAME makes another feature type; what the block says goes to the latest one.
            const QString name = words.rest();
            block.requestedName = name;
            // Cleared first, so that a refused name does not leave the previous feature type in
            // place for the encoding check or the return below.
            block.featureType = nullptr;
            checkNamesEncoding(block, name, true);
            // The word returned here usually lies inside the refused block. The caller then steps
            // over the rest word by word until the next SOURCE_FEATURE or TARGET_FEATURE.
            if (datasetRole_ == kCfSchemaReaderRole || name.isEmpty())
                return words.next();
            block.featureType = doc_->addFeatureType(block.keyword, name);
            // Links in the file use the written name, so readLinks() needs this to find the node.
            // If the document turns roads into roads1, the entry under the keyword, "_" and
            // "roads" holds "roads1".
            if (block.featureType->name() != name)
                renamedFeatureTypes_.insert(block.keyword + u'_' + name, block.featureType->name());
        } else if (!block.featureType) {
            // Any other word before NAME ends the block with nothing created.
            return w;
        } else if (w == QLatin1String("FEAT_GEOMTYPE")) {
            block.geometry = cf_polylineForArc(words.rest());
            block.featureType->setGeometries({});
            // The empty name makes this the unnamed geometry; it is set at once, while named
            // geometries wait for the end of the block.
            block.featureType->setGeomString(QString(), block.geometry, QString());
        } else if (w == QLatin1String("POSITION")) {
            const int x = words.nextInt();
            const int y = words.nextInt();
            block.position = QPointF(x, y);
        } else if (w == QLatin1String("COLLAPSED")) {
        } else if (w == QLatin1String("ATTRIBUTE")) {
            // The type is one word and the name the rest of the line, so attribute names may
            // contain blanks.
            const QString type = words.next();
            const QString name = words.rest();
            checkNamesEncoding(block, name, false);
            // With this prefix the line is a parameter and not a field: "DEF_PARAM:5 width" adds
            // "width,5" to the non-GUI parameters.
            if (type.startsWith(kCfDefParamPrefix))
                appendNonGui(name, type.mid(kCfDefParamPrefix.size()));
            else
                addField(name, type);
        } else if (w == QLatin1String("ATTRIBUTE_EX")) {
            // A comma-separated pair with the value or type first and the name second. A line with
            // any other number of parts is passed over without ending the block.
            const QStringList parts = ui::core::sdfStringToList(words.rest(), ',');
            if (parts.size() != 2)
                continue;
            if (parts.at(1).startsWith(kCfNamedGeomPrefix)) {
                // For "zyv_named_geom{1}.types{0}" the entry is "1}.types{0}", which gives the
                // index 1 and the suffix "}.types{0}".
                const QString entry = parts.at(1).mid(kCfNamedGeomPrefix.size());
                const qsizetype close = entry.indexOf(u'}');
                bool ok = false;
                const int index = close < 0 ? -1 : entry.left(close).toInt(&ok);
                // The index sets the size of the vector below, so the upper bound keeps one line
                // from demanding a huge allocation.
                if (!ok || index < 0 || index > kMaxNamedGeometryIndex)
                    continue;
                if (block.namedGeometries.size() <= size_t(index))
                    block.namedGeometries.resize(size_t(index) + 1);
                auto& slot = block.namedGeometries[size_t(index)];
                if (!slot)
                    slot.emplace();
                const QString suffix = entry.mid(close);
                if (suffix == QLatin1String("}.name")) {
                    slot->name = parts.at(0);
                } else if (suffix == QLatin1String("}.spatialtype")) {
                    slot->spatialType = parts.at(0);
                } else if (suffix.startsWith(QLatin1String("}.types{")) && suffix.endsWith(u'}')) {
                    bool typeOk = false;
                    // The prefix "}.types{" has 8 characters and the closing brace is 1 more, so
                    // "}.types{0}" with 10 characters leaves "0". The number only has to be valid;
                    // its value is not used, as the types are sorted at the end.
                    suffix.mid(8, suffix.size() - 9).toInt(&typeOk);
                    if (typeOk)
                        slot->types.append(parts.at(0));
                }
                continue;
            }
            checkNamesEncoding(block, parts.at(1), false);
            // The value is encoded as parsable text here, while the plain ATTRIBUTE branch adds it
            // as it stands.
            if (parts.at(0).startsWith(kCfDefParamPrefix))
                appendNonGui(parts.at(1), ui::core::zyvParsableTextEncode(parts.at(0).mid(kCfDefParamPrefix.size())));
            else
                addField(parts.at(1), AttributeType::convertEncodingType(parts.at(0), 0, 1));
        } else if (w == QLatin1String("DYNAMIC")) {
            // Any operand containing "yes" turns this on, and no later line turns it off again.
            if (words.rest().contains(QLatin1String("yes"), Qt::CaseInsensitive))
                block.dynamic = true;
        } else if (w == QLatin1String("ALIASES") && source) {
            // Goes to the reader's feature-types-to-read parameter and not to the feature type. In
            // a target block this word is not a keyword and ends the block.
            const QString aliases = words.rest();
            if (DatasetMgr* mgr = doc_->datasetMgr(sourceKeyword_))
                mgr->setParameterValue(mgr->getFeatureTypesToReadParameterName(), aliases);
        } else {
            finish();
            return w;
        }
    }
}

// Looks up by the IDENTIFIER written in the file, which stays valid if the node ended up with
// another name. Null when there is none; of several equal identifiers the last one counts.
TLTransformerNode* ControlFile::namedTransformer(const QString& name) const
{
    return transformers_.value(name, nullptr);
}

void ControlFile::readTransformers()
{
    scanBlocks(QStringLiteral("TRANSFORMER"), [this](Words& words) { return readTransformerBlock(words); });
}

// Calls block after each occurrence of the keyword. The callable must read up to the first word it
// does not handle and return that word, or null at the end of the text; swallowing it would lose a
// block that follows directly.
template <typename Block>
void ControlFile::scanBlocks(const QString& keyword, Block&& block)
{
    // The word that ends a block is the next candidate.
    Words words(text_);
    QString w = words.next();
    while (!w.isNull())
        w = w == keyword ? block(words) : words.next();
}

QString ControlFile::readTransformerBlock(Words& words)
{
    TLTransformerNode* node = nullptr;
    QString requestedName;
    QPointF position(0, 0);
    // Attribute names by output port, held back until the block ends.
    QHash<int, QList<ServiceAttrInfo>> pending;
    // Call only once TYPE has set node. A port that is negative or too high gives null, and the
    // attribute is then dropped without an error.
    const auto outputType = [&](int port) -> TLFeatureType* {
        const QList<TLFeatureType*> types = node->featureTypes(TLObjProps::OutputPort);
        return port >= 0 && port < types.size() ? types.at(port) : nullptr;
    };
    for (;;) {
        const QString w = words.next();
        if (w == QLatin1String("TYPE")) {
            const QString type = words.rest();
            const TransformerMgr& catalogue = TransformerMgr::instance();
            // An unknown type is refused only if the catalogue has been loaded; without it, every
            // name but an empty one is accepted here.
            if (type.isEmpty() || (catalogue.transformersLoaded() && !catalogue.transformerExists(type, -1)))
                cf_fail(cf_tr("Error: Transformer of type \"%1\" is specified in this file,\nbut is not defined on your "
                        "system")
                         .arg(type));
            node = doc_->addTransformer(type);
            node->setParmsEdited(true);
        } else if (!node && !w.isNull() && (w == QLatin1String("IDENTIFIER") || w == QLatin1String("POSITION")
                                            || w == QLatin1String("ATTRIBUTE") || w == QLatin1String("USER_ATTRIBUTE")
                                            || w == QLatin1String("PARAMETER") || w == QLatin1String("COLLAPSED"))) {
            // Settings before TYPE have no transformer to go to.
            words.rest();
        } else if (w == QLatin1String("IDENTIFIER")) {
            requestedName = words.rest();
            if (!requestedName.isEmpty())
                doc_->transformerNodeMgr()->rename(node, requestedName);
        } else if (w == QLatin1String("POSITION")) {
            const int x = words.nextInt();
            const int y = words.nextInt();
            position = QPointF(x, y);
        } else if (w == QLatin1String("ATTRIBUTE")) {
            const QString name = words.next();
            // The name precedes the port in the file, so it is read in a statement of its own
            // first. "ATTRIBUTE a 0" adds a to the list of port 0.
            pending[words.nextInt()].append(ServiceAttrInfo{name});
        } else if (w == QLatin1String("USER_ATTRIBUTE")) {
            const QString name = words.next();
            // Added at once, unlike the ATTRIBUTE names. The source type is set only if
            // addAttribute() returns an attribute.
            if (TLFeatureType* type = outputType(words.nextInt()))
                if (TLAttribute* attribute =
                        type->addAttribute({name, QStringLiteral("zyv_buffer"), QString(), QString()}, false))
                    attribute->setSourceType(TLAttribute::SourceUser);
        } else if (w == QLatin1String("PARAMETER")) {
            const QString name = words.next();
            QString value = words.rest();
            // The file writes an empty value as this word.
            if (value == QLatin1String("<BLANK>"))
                value.clear();
            if (!name.isEmpty())
                node->setParameterValue(name, value);
        } else if (w == QLatin1String("COLLAPSED")) {
            words.next();
        } else {
            if (node) {
                // Done after all settings of the block have been applied, so the output ports are
                // looked up in their final state.
                for (auto it = pending.cbegin(); it != pending.cend(); ++it)
                    if (TLFeatureType* type = outputType(it.key()))
                        type->addBulkAttributes(it.value());
                // Stored under the name as written, whatever rename() made of it, because the
                // links in the file use that name.
                transformers_.insert(requestedName, node);
                node->setLocation(position);
            }
            return w;
        }
    }
}

// Links reader feature types directly to writer feature types. Within a block SOURCE must come
// before TARGET, which makes the feature link, and attribute links need both.
void ControlFile::readLinks()
{
    scanBlocks(QStringLiteral("LINK"), [&](Words& words) {
        QString w;
        QString sourceName;
        QString targetName;
        TLRecordNode* source = nullptr;
        TLRecordNode* target = nullptr;
        // If either side lacks the attribute, the pair is left out without an error. Both record
        // nodes must be set before this is called.
        const auto attributeLink = [&](const QString& from, const QString& to) {
            TLFeatureType* a = source->recordFeatureType();
            TLFeatureType* b = target->recordFeatureType();
            TLAttribute* sa = a ? a->attribute(from) : nullptr;
            TLAttribute* ta = b ? b->attribute(to) : nullptr;
            if (sa && ta)
                doc_->addAttributeLink(sa->showPort()->id(), ta->showPort()->id());
        };
        for (;;) {
            w = words.next();
            if (w == QLatin1String("SOURCE")) {
                sourceName = words.rest();
            } else if (w == QLatin1String("TARGET")) {
                targetName = words.rest();
                RecordNodeMgr* nodes = doc_->recordNodeMgr();
                source = nodes->findNode(sourceKeyword_, sourceName);
                target = nodes->findNode(targetKeyword_, targetName);
                // The written name is tried first; the renamed one serves only when no node has
                // it.
                const QString renamed = renamedFeatureTypes_.value(targetKeyword_ + u'_' + targetName);
                if (!target && !renamed.isEmpty())
                    target = nodes->findNode(targetKeyword_, renamed);
                const QString missing = cf_tr("Workspace Generation Error!\nFeature type name '%1' not found.");
                if (!source)
                    cf_fail(missing.arg(sourceName));
                if (!target)
                    cf_fail(missing.arg(targetName));
                if (source->outputs().isEmpty() || target->inputs().isEmpty())
                    cf_fail(missing.arg(targetName));
                doc_->addFeatureLink(source->outputs().first()->id(), target->inputs().first()->id());
            } else if (w == QLatin1String("ATTR_LINK") || w == QLatin1String("ATTR_LINK_EX")) {
                // Also guards the lambda above, which uses both nodes unchecked.
                if (!source || !target)
                    cf_fail(cf_tr("File Error!\n%1 specified before %2 and %3")
                             .arg(QStringLiteral("ATTR_LINK"), QStringLiteral("SOURCE"), QStringLiteral("TARGET")));
                const QString operand = words.rest();
                if (w == QLatin1String("ATTR_LINK")) {
                    const QStringList tokens = cf_tokenList(operand);
                    // A wrong number of names stops the load here, whereas an ATTR_LINK_EX line
                    // with the wrong number is passed over.
                    if (tokens.size() != 2)
                        cf_fail(cf_tr("File Error!\n%1 has invalid attributes: %2\n").arg(QStringLiteral("ATTR_LINK"), operand));
                    attributeLink(tokens.at(0), tokens.at(1));
                } else {
                    const QStringList parts = ui::core::sdfStringToList(operand, ',');
                    if (parts.size() == 2)
                        attributeLink(parts.at(0), parts.at(1));
                }
            } else {
                break;
            }
        }
        return w;
    });
}

// Links any output port to any input port, of feature types or transformers. The two ends may come
// in either order, and a repeated end replaces the earlier one.
void ControlFile::readGenericFeatureLinks()
{
    scanBlocks(QStringLiteral("GENERIC_FEAT_LINK"), [&](Words& words) {
        QString w;
        TLFeatPort* from = nullptr;
        TLFeatPort* to = nullptr;
        for (;;) {
            w = words.next();
            if (w == QLatin1String("SOURCE_RECNOD") || w == QLatin1String("TARGET_RECNOD")) {
                const bool src = w == QLatin1String("SOURCE_RECNOD");
                const QString name = words.rest();
                TLRecordNode* node = doc_->recordNodeMgr()->findNode(src ? sourceKeyword_ : targetKeyword_, name);
                // A node that was not found yields an empty list, so one test covers both a
                // missing node and a node without ports.
                const QList<TLFeatPort*> ports = node ? (src ? node->outputs() : node->inputs()) : QList<TLFeatPort*>();
                if (ports.isEmpty())
                    cf_fail((src ? cf_tr("Error: SOURCE_RECNOD, cannot find given node %1")
                              : cf_tr("Error: TARGET_RECNOD, cannot find given node %1"))
                             .arg(name));
                (src ? from : to) = ports.first();
            } else if (w == QLatin1String("SOURCE_TRANSFORMER") || w == QLatin1String("TARGET_TRANSFORMER")) {
                const bool src = w == QLatin1String("SOURCE_TRANSFORMER");
                // The port index comes before the name, since the name takes the rest of the line.
                const int index = words.nextInt();
                const QString name = words.rest();
                TLTransformerNode* node = namedTransformer(name);
                const QList<TLFeatPort*> ports = node ? (src ? node->outputs() : node->inputs()) : QList<TLFeatPort*>();
                if (index < 0 || index >= ports.size())
                    cf_fail((src ? cf_tr("Error: SOURCE_TRANSFORMER, cannot find given node %1")
                              : cf_tr("Error: TARGET_TRANSFORMER, cannot find given node %1"))
                             .arg(name));
                (src ? from : to) = ports.at(index);
            } else {
                break;
            }
        }
        // Tested only after the whole block has been read, as the ends may be given in any order.
        if (!from)
            cf_fail(cf_tr("Error: GENERIC_FEAT_LINK, no source port specified"));
        if (!to)
            cf_fail(cf_tr("Error: GENERIC_FEAT_LINK, no target port specified"));
        doc_->addFeatureLink(from->id(), to->id());
        return w;
    });
}

// Connects an attribute to another one or gives it a constant. Null pointers and a null constant
// mean "not given" until the block has been read in full.
void ControlFile::readGenericAttributeLinks()
{
    scanBlocks(QStringLiteral("GENERIC_ATT_LINK"), [&](Words& words) {
        QString w;
        TLAttribute* from = nullptr;
        TLAttribute* to = nullptr;
        QString constant;
        for (;;) {
            w = words.next();
            if (w == QLatin1String("SOURCE_FIELD") || w == QLatin1String("TARGET_FIELD")) {
                const bool src = w == QLatin1String("SOURCE_FIELD");
                const QString attribute = words.next();
                const QString name = words.rest();
                TLRecordNode* node = doc_->recordNodeMgr()->findNode(src ? sourceKeyword_ : targetKeyword_, name);
                if (!node)
                    cf_fail((src ? cf_tr("Error: SOURCE_FIELD, cannot find given node %1")
                              : cf_tr("Error: Cannot find node with given name %1"))
                             .arg(name));
                TLAttribute* found = node->recordFeatureType() ? node->recordFeatureType()->attribute(attribute) : nullptr;
                if (!found)
                    cf_fail((src ? cf_tr("Error: SOURCE_FIELD, cannot find given field %1")
                              : cf_tr("Error: Cannot find field with given name %1"))
                             .arg(attribute));
                (src ? from : to) = found;
            } else if (w == QLatin1String("SOURCE_CONST")) {
                constant = words.rest();
                // Null means that no SOURCE_CONST was seen, so an empty constant has to be made
                // non-null to count as given.
                if (constant.isNull())
                    constant = QLatin1String("");
            } else if (w == QLatin1String("SOURCE_TRANSFORMER") || w == QLatin1String("TARGET_TRANSFORMER")) {
                const bool src = w == QLatin1String("SOURCE_TRANSFORMER");
                const int port = words.nextInt();
                const int index = words.nextInt();
                // "SOURCE_TRANSFORMER 0 2 Name" means the third attribute of the first output
                // port. A source name is one word, a target name the rest of the line.
                const QString name = src ? words.next() : words.rest();
                TLTransformerNode* node = namedTransformer(name);
                if (!node)
                    cf_fail((src ? cf_tr("Error: SOURCE_TRANSFORMER, invalid transformer name: %1")
                              : cf_tr("Error: TARGET_TRANSFORMER, invalid transformer name: %1"))
                             .arg(name));
                // Output types are used for both directions, so a target index counts the
                // attributes of an output port as well.
                const QList<TLFeatureType*> types = node->featureTypes(TLObjProps::OutputPort);
                TLFeatureType* type = port >= 0 && port < types.size() ? types.at(port) : nullptr;
                const QList<TLAttribute*> attributes = type ? type->attributes() : QList<TLAttribute*>();
                if (index < 0 || index >= attributes.size())
                    cf_fail((src ? cf_tr("Error: SOURCE_TRANSFORMER, invalid port index on transformer %1")
                              : cf_tr("Error: TARGET_TRANSFORMER, invalid port index on transformer %1"))
                             .arg(name));
                (src ? from : to) = attributes.at(index);
            } else {
                break;
            }
        }
        // An attribute source wins over a constant when the block gives both.
        if (from) {
            if (!to)
                cf_fail(cf_tr("Error: GENERIC_ATT_LINK, no target port given"));
            doc_->addAttributeLink(from->showPort()->id(), to->showPort()->id());
        } else {
            if (constant.isNull())
                cf_fail(cf_tr("Error: GENERIC_ATT_LINK, no source port given"));
            if (!to)
                cf_fail(cf_tr("Error: GENERIC_ATT_LINK, no target port given"));
            // A constant makes no link; it becomes the value of the target attribute itself.
            to->setValue(constant);
        }
        return w;
    });
}

// Makes an annotation for a comment whose anchor is found, and a free comment otherwise. An anchor
// name that matches nothing does not stop the load.
void ControlFile::readComments()
{
    scanBlocks(QStringLiteral("COMMENT"), [&](Words& words) {
        QString w;
        QString text;
        QPointF position = kCfDefaultPosition;
        TLObjectID anchor = TLObject::INVALID_ID;
        for (;;) {
            w = words.next();
            if (w == QLatin1String("STRING")) {
                text = words.rest();
            } else if (w == QLatin1String("POSITION")) {
                const int x = words.nextInt();
                const int y = words.nextInt();
                position = QPointF(x, y);
            } else if (w == QLatin1String("ANCHORED_SOURCE_FEATURE") || w == QLatin1String("ANCHORED_TARGET_FEATURE")) {
                // Anchored feature names are read as one word, while a transformer name below
                // takes the rest of the line.
                const QString name = words.next();
                const QString& keyword = w == QLatin1String("ANCHORED_SOURCE_FEATURE") ? sourceKeyword_ : targetKeyword_;
                if (TLRecordNode* node = doc_->recordNodeMgr()->findNode(keyword, name))
                    anchor = node->id();
            } else if (w == QLatin1String("ANCHORED_XFORM")) {
                if (TLTransformerNode* node = namedTransformer(words.rest()))
                    anchor = node->id();
            } else if (w == QLatin1String("ANCHORED_CONST")) {
                // The operand is consumed so that it is not taken for the word that ends the
                // block.
                words.next();
            } else {
                break;
            }
        }
        // A comment without a position is dropped, even if it has text and an anchor.
        if (cf_fuzzyDefault(position))
            return w;
        if (anchor != TLObject::INVALID_ID) {
            TLAnnotationNode* note = doc_->addAnnotation(cf_commentHtml(text), anchor);
            // addAnnotation() takes only the text and the anchor, so the position is set
            // afterwards.
            note->setLocation(position);
            note->setWordWrap(false);
        } else {
            doc_->addComment(cf_commentHtml(text), position);
        }
        return w;
    });
}

// Replaces the first writer's feature types with those imported from its dataset; further writers
// are not touched.
void ControlFile::importDestDefs()
{
    const QStringList writers = doc_->writers();
    if (writers.isEmpty() || !doc_->parent())
        return;
    const QString keyword = writers.first();
    // The feature types read from the file go first, so that the import does not add to them.
    for (TLRecordNode* node : doc_->recordNodeMgr()->getList(keyword))
        doc_->deleteObject(node->id());
    const QString format = doc_->keywordFormat(keyword);
    DatasetMgr* mgr = doc_->datasetMgr(keyword);
    const QString dataset = mgr ? mgr->getParameterValue(doc_->keywordDatasetMacro(keyword), TLParameterOwner::kUnpackDecoded) : QString();
    // The import goes into the document being read, as one step of its own.
    auto* compound = new TLSuperDocCompoundOperation(*doc_->parent());
    TLImportFeatureTypesAction action(false, true, nullptr);
    // The action needs its compound and values before it is triggered, and the compound is
    // executed only after that.
    action.setCompound(compound);
    action.setValues(dataset, format, keyword);
    action.onTriggered();
    compound->execute(false);
}
