#pragma once
// A small checker for the JSON that rk5100-cli prints, against a schema written in JSON too:
//   "type"        "string", "integer", "number", "boolean", "null", "object", "array", or an
//                 array of these (["string", "null"])
//   "properties"  the schema of each named member of an object; every member named there must
//                 be present, and no other member may be, unless "values" gives a schema for
//                 the others
//   "optional"    names of properties that may be left out
//   "values"      the schema of every member of an object not named in "properties" (a map)
//   "items"       the schema of every element of an array
//   "enum"        the strings allowed
// Enough to catch a member renamed, missing or added, a wrong type, a bit where a meaning is due.

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <string>
#include <vector>

namespace rk::test {

namespace json_schema_detail {

inline bool HasType(const QJsonValue& v, const QString& type)
{
    if (type == "string")
        return v.isString();
    if (type == "integer")
        return v.isDouble() && v.toDouble() == static_cast<double>(v.toInteger());
    if (type == "number")
        return v.isDouble();
    if (type == "boolean")
        return v.isBool();
    if (type == "null")
        return v.isNull();
    if (type == "object")
        return v.isObject();
    if (type == "array")
        return v.isArray();
    return false;
}

inline void Check(const QJsonValue& v, const QJsonObject& schema, const std::string& at,
                  std::vector<std::string>& problems)
{
    if (schema.contains("type")) {
        const QJsonValue t = schema["type"];
        bool fits = false;
        if (t.isArray()) {
            for (const QJsonValue& each : t.toArray())
                fits = fits || HasType(v, each.toString());
        } else {
            fits = HasType(v, t.toString());
        }
        if (!fits) {
            problems.push_back(
                at + ": not of type " +
                QJsonDocument(QJsonObject{{"t", t}}).toJson(QJsonDocument::Compact).toStdString());
            return;
        }
    }
    if (schema.contains("enum") && v.isString() && !schema["enum"].toArray().contains(v))
        problems.push_back(at + ": \"" + v.toString().toStdString() + "\" is none of the values allowed");
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        const QJsonObject properties = schema["properties"].toObject();
        const QJsonArray optional = schema["optional"].toArray();
        for (auto it = properties.begin(); it != properties.end(); ++it) {
            if (o.contains(it.key()))
                Check(o[it.key()], it.value().toObject(), at + "." + it.key().toStdString(), problems);
            else if (!optional.contains(it.key()))
                problems.push_back(at + ": no member \"" + it.key().toStdString() + "\"");
        }
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (properties.contains(it.key()))
                continue;
            if (schema.contains("values"))
                Check(it.value(), schema["values"].toObject(), at + "." + it.key().toStdString(), problems);
            else
                problems.push_back(at + ": unexpected member \"" + it.key().toStdString() + "\"");
        }
    }
    if (v.isArray() && schema.contains("items")) {
        const QJsonArray a = v.toArray();
        for (qsizetype i = 0; i < a.size(); ++i)
            Check(a[i], schema["items"].toObject(), at + "[" + std::to_string(i) + "]", problems);
    }
}

}  // namespace json_schema_detail

// The problems of `document` against `schema`; empty when it fits. A document that is no
// valid JSON is one problem.
inline std::vector<std::string> JsonSchemaProblems(const std::string& document, const std::string& schema)
{
    QJsonParseError error;
    const QJsonDocument s = QJsonDocument::fromJson(QByteArray::fromStdString(schema), &error);
    if (error.error != QJsonParseError::NoError)
        return {"the schema is no JSON: " + error.errorString().toStdString()};
    // A top-level scalar is no document QJsonDocument takes; wrap it so every value parses.
    const QJsonDocument d = QJsonDocument::fromJson(QByteArray::fromStdString("[" + document + "]"), &error);
    if (error.error != QJsonParseError::NoError)
        return {"no JSON: " + error.errorString().toStdString()};
    const QJsonArray wrapped = d.array();
    if (wrapped.size() != 1)
        return {"not one JSON document"};
    std::vector<std::string> problems;
    json_schema_detail::Check(wrapped[0], s.object(), "$", problems);
    return problems;
}

// Each line of `lines` (JSON Lines) against `schema`, the line's number before each problem.
inline std::vector<std::string> JsonLinesProblems(const std::string& lines, const std::string& schema)
{
    std::vector<std::string> problems;
    std::size_t start = 0;
    int n = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        const std::string line =
            lines.substr(start, end == std::string::npos ? std::string::npos : end - start);
        ++n;
        for (const std::string& p : JsonSchemaProblems(line, schema))
            problems.push_back("line " + std::to_string(n) + ": " + p);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return problems;
}

}  // namespace rk::test
