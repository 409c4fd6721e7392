// Tools > JSON Definition Conversion: GUI lines typed, pasted or loaded on the left become the JSON form
// of their parameter definitions on the right, regenerated at every change; the JSON can be saved. The
// dialog changes nothing in the open definition.
#pragma once

#include <widgets/qzyvdialog.h>

#include <QVariantMap>

class QPushButton;
class QZYVCodeEditor;

class JSONConversionDialog : public QZYVDialog
{
    Q_OBJECT

public:
    // Files larger than this are not loaded (ignored like unreadable ones).
    static constexpr qint64 kMaxInputFileSize = 16 * 1024 * 1024;

    explicit JSONConversionDialog(QWidget* parent);
    ~JSONConversionDialog() override;

    QZYVCodeEditor* inputEditor() const { return input_; }
    QZYVCodeEditor* outputEditor() const { return output_; }

    // The GUI lines as they are handed to the parameter form: a first "-" dropped, "DEFAULT_VALUE" lines
    // that refer to a parameter ("$(") emptied, the rest re-tokenised; empty lines kept.
    static QStringList convertedLines(const QString& text);
    // Reads a file as the input text; false (input unchanged) when it cannot be read or is too large.
    bool loadInput(const QString& path);
    // Writes the output, laid out, to the file atomically; false with the reason when it cannot be written.
    bool writeOutput(const QString& path, QString* reason) const;

public Q_SLOTS:
    void openFile();
    void saveFile();
    void updateJson();

    // Test mode: "input" sets the input text; "load" and "save" run Load File... and Save..., whose file
    // choosers the script answers.
    void applyScriptedValues(const QVariantMap& values);
    QVariantMap recordedValues() const;

protected:
    void loadSettings() override;
    void saveSettings() override;

private:
    QZYVCodeEditor* input_ = nullptr;
    QZYVCodeEditor* output_ = nullptr;
};
