/*
 * Escapes Windows-1252 text into XML character data in one pass. Bytes that need no change are
 * collected into runs and copied in bulk; any other byte closes the current run and is replaced by
 * an entity, a numeric reference, its UTF-8 form or a blank.
 */
#include "exchange/XmlText.h"

#include "exchange/NumberFormat.h"
#include "platform/Cp1252.h"

namespace pw {

void AppendXmlText(std::string& out, std::string_view cp1252) {
    // Example: for "a<b", flush(1) appends "a", then "&lt;" follows and plain becomes 2, and the
    // final flush appends "b".
    size_t plain = 0; // start of the run of bytes that pass unchanged
    auto flush = [&](size_t end) {
        if (end > plain) out.append(cp1252.data() + plain, end - plain);
    };
    for (size_t i = 0; i < cp1252.size(); ++i) {
        const auto byte = static_cast<unsigned char>(cp1252[i]);
        const char* entity = nullptr;
        switch (byte) {
        case 0x22:
            entity = "&quot;";
            break;
        case 0x26:
            entity = "&amp;";
            break;
        case 0x27:
            entity = "&apos;";
            break;
        case 0x3C:
            entity = "&lt;";
            break;
        case 0x3E:
            entity = "&gt;";
            break;
        // Both dash bytes are caught here, before the range tests below, so they never reach
        // Cp1252ToUtf8.
        case 0x96:
        case 0x97:
            entity = "-";
            break;
        default:
            break;
        }
        if (entity) {
            flush(i);
            out += entity;
        } else if (byte >= 0xA0) {
            flush(i);
            out += "&#";
            AppendInt(out, byte);
            out += ';';
        } else if (byte >= 0x80) {
            flush(i);
            out += Cp1252ToUtf8(cp1252.substr(i, 1));
        } else if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
            flush(i);
            out += ' ';
        } else {
            // The byte joins the current run, so plain stays where it is.
            continue;
        }
        plain = i + 1;
    }
    flush(cp1252.size());
}

} // namespace pw
