#include "jsoncomponentwriter.h"

#include "toolkit/zyvfile.h"

#include <QtCore/QIODevice>
#include <QtCore/QJsonDocument>

#include <cerrno>

JSONComponentWriter::JSONComponentWriter(QIODevice* device, int documentType, int saveMode)
    : ZQWComponentWriter(documentType),
      device_(device),
      mode_(saveMode)
{
    if (!device_ || !device_->isWritable())
        error_ = true;
}

JSONComponentWriter::~JSONComponentWriter()
{
    if (!finished_)
        finish();
}

void JSONComponentWriter::writeHeader(const QList<QPair<QString, QString>>& tags)
{
    for (const auto& tag : tags)
        header_.append(QJsonObject{{QStringLiteral("name"), tag.first}, {QStringLiteral("value"), tag.second}});
}

void JSONComponentWriter::startElement(const QString& name)
{
    open_.push_back(QJsonObject{{QStringLiteral("element"), name}});
    children_.emplace_back();
}

void JSONComponentWriter::attribute(const QString& name, const QString& value)
{
    if (!open_.empty() && children_.back().isEmpty())
        open_.back().insert(name, value);
}

void JSONComponentWriter::endElement()
{
    if (open_.empty())
        return;
    QJsonObject element = std::move(open_.back());
    QJsonArray children = std::move(children_.back());
    open_.pop_back();
    children_.pop_back();
    if (!children.isEmpty())
        element.insert(QStringLiteral("children"), children);
    if (open_.empty())
        body_ = element;
    else
        children_.back().append(element);
}

QString JSONComponentWriter::errorString() const
{
    return error_ && device_ ? vxk::ZYVFile::writeFailure(*device_, writeErrno_) : QString();
}

bool JSONComponentWriter::finish()
{
    if (finished_)
        return !error_;
    finished_ = true;
    while (!open_.empty())
        endElement();
    if (error_)
        return false;
    QJsonObject document{{QStringLiteral("format"), QStringLiteral("zyv-workspace")},
                         {QStringLiteral("version"), 1},
                         {QStringLiteral("documentType"), documentType()},
                         {QStringLiteral("saveMode"), mode_},
                         {QStringLiteral("header"), header_},
                         {QStringLiteral("body"), body_}};
    const QByteArray text = QJsonDocument(document).toJson(QJsonDocument::Indented);
    errno = 0;
    if (device_->write(text) != text.size()) {
        error_ = true;
        writeErrno_ = errno;
    }
    return !error_;
}
