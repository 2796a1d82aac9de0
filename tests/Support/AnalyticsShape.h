#pragma once

// The shape of an analytics stream as the publisher's dashboards read it: the calls in order,
// each with its event or screen name and the kinds of its parameters, JSON texts opened to their
// members in order. Values that change from run to run (chunk names, times, seeds) are left out.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Testing
{

inline std::string KindOf(const nlohmann::ordered_json& value)
{
    if (value.is_boolean())
        return "bool";
    if (value.is_number_integer())
        return "int";
    if (value.is_number_float())
        return "float";
    if (value.is_array())
    {
        std::string out = "[";
        for (size_t i = 0; i < value.size(); ++i)
            out += (i ? "," : "") + KindOf(value[i]);
        return out + "]";
    }
    if (value.is_object())
    {
        std::string out = "{";
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            out += (first ? "" : ",") + it.key() + ":" + KindOf(it.value());
            first = false;
        }
        return out + "}";
    }
    if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.empty() && text.front() == '{')
        {
            const nlohmann::ordered_json inner = nlohmann::ordered_json::parse(text, nullptr, false);
            if (inner.is_object())
                return "json" + KindOf(inner);
        }
        return "text";
    }
    return "null";
}

/// One line per call: "trackEvent chunk_started (int, int, json{...}, text)"; screen calls keep
/// their screen's name, which is part of the contract.
inline std::vector<std::string> StreamShape(const std::vector<nlohmann::ordered_json>& calls)
{
    std::vector<std::string> lines;
    for (const nlohmann::ordered_json& call : calls)
    {
        const std::string name = call.value("call", "");
        std::string line = name;
        if (call.contains("name"))
            line += " " + call["name"].get<std::string>();
        const nlohmann::ordered_json params = call.value("params", nlohmann::ordered_json::array());
        if (name == "trackScreen" && !params.empty() && params[0].is_string())
            line += " " + params[0].get<std::string>();
        else
        {
            line += " (";
            for (size_t i = 0; i < params.size(); ++i)
                line += (i ? ", " : "") + KindOf(params[i]);
            line += ")";
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace Testing
