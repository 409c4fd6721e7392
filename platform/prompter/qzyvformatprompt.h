// One side of a translation or one dataset as a prompt gives it: the format (its short name, "CSV"), the
// dataset text (datasets separated by blanks, names holding blanks in double quotes) and, for a reader
// or writer, the settings of that format (its settings box). It answers the settings as runtime macros
// ("NAME,value,…") and as meta macros (the same names under "Source<FORMAT>_" for readers,
// "Dest<FORMAT>_" for writers). The settings show in views made by createView; from any widget inside
// such a view nearest finds the prompt, so that a user parameter created there cannot take the name of a
// setting. The prompt must outlive its views.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;
namespace ui::param::model {
class Form;
}

class QZYVFormatPrompt : public QObject
{
    Q_OBJECT

public:
    explicit QZYVFormatPrompt(QObject* parent = nullptr);
    // With the settings of the format for its side; runtimeMacros: settings to start from
    // ("NAME,value,…"), names the format does not have are ignored.
    QZYVFormatPrompt(const QString& format, bool isReader, const QString& datasets, const QString& runtimeMacros,
                     QObject* parent = nullptr);
    ~QZYVFormatPrompt() override;

    QString format() const { return format_; }
    void setFormat(const QString& format) { format_ = format; }
    QString datasets() const { return datasets_; }
    void setDatasets(const QString& datasets) { datasets_ = datasets; }
    // The datasets one by one (the text split at blanks, quoted names kept whole).
    QStringList datasetList() const;
    // The dataset text of a list: each name holding a blank or a double quote in double quotes.
    static QString datasetText(const QStringList& datasets);

    bool isReader() const { return reader_; }
    // The settings form; null without a format the catalogue knows.
    ui::param::model::Form* settings() const { return settings_; }
    // A new view of the settings (owned by parent, or by the caller without one); null without settings.
    QWidget* createView(QWidget* parent) const;

    QString runtimeMacros() const;
    QString metaMacros() const;

    // The settings of a form as "NAME,value,…" in form order: value parameters only (no groups or
    // messages), inactive ones only with includeInactive. Each name gets prefix in front. A prompt found
    // from `prompt` (nearest) gives the form whose values count; else the form given.
    static QString runtimeMacros(const ui::param::model::Form* form, const QString& format, const QString& prefix,
                                 const QWidget* prompt, bool isReader, bool includeInactive);
    // The same under the meta-macro names: "Source<FORMAT>_" (readers) or "Dest<FORMAT>_" and prefix.
    static QString metaMacros(const ui::param::model::Form* form, const QString& format, const QString& prefix,
                              const QWidget* prompt, bool isReader, bool includeInactive);
    // The prompt whose view holds the widget (the widget itself included); null when none does.
    static const QZYVFormatPrompt* nearest(const QWidget* widget);

private:
    QString format_;
    QString datasets_;
    bool reader_ = false;
    ui::param::model::Form* settings_ = nullptr;
};
