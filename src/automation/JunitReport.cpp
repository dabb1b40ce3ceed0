/*
 * Builds the JUnit report of a script run as one string. A first pass over the outcomes counts
 * failures, errors and skips, because the totals stand in the opening tags; a second pass writes
 * one test case per outcome in the order given. Text that comes from the script or its messages
 * goes through the escaping helper before it enters an attribute.
 */
#include "automation/JunitReport.h"

#include <sstream>

namespace tenring {
namespace {

// Text for an attribute or element body: the five XML specials escaped, and every control
// character that XML 1.0 cannot hold written as U+FFFD, so any script line gives a readable file.
std::string escaped(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (const char ch : s) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters below; unsigned, they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            // Tab, newline and carriage return are written as references because an XML parser
            // turns the raw characters into spaces inside an attribute.
            case '\t':
                out += "&#9;";
                break;
            case '\n':
                out += "&#10;";
                break;
            case '\r':
                out += "&#13;";
                break;
            default:
                if (c < 0x20 || c == 0x7f)
                    out += "\xEF\xBF\xBD";
                else
                    out += ch;
        }
    }
    return out;
}

}  // namespace

std::string junitXml(const std::string& file, const std::vector<Runner::Outcome>& outcomes) {
    using Kind = Runner::Outcome::Kind;
    int failures = 0, errors = 0, skipped = 0;
    for (const auto& o : outcomes) {
        // Each comparison adds 0 or 1. Passed outcomes count only in the total.
        failures += o.kind == Kind::Failed;
        errors += o.kind == Kind::Error;
        skipped += o.kind == Kind::Skipped;
    }
    std::ostringstream x;
    // Shared by both opening tags, as the single suite holds all the cases.
    const std::string counts = " tests=\"" + std::to_string(outcomes.size()) + "\" failures=\"" +
                               std::to_string(failures) + "\" errors=\"" + std::to_string(errors) +
                               "\" skipped=\"" + std::to_string(skipped) + "\"";
    x << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    x << "<testsuites" << counts << ">\n";
    x << "  <testsuite name=\"" << escaped(file) << "\"" << counts << ">\n";
    for (const auto& o : outcomes) {
        // Joined raw and escaped once as a whole below; escaping the parts here too would turn "&"
        // into "&amp;amp;". An empty text leaves no trailing space.
        const std::string name = file + ":" + std::to_string(o.line) + " " + o.command +
                                 (o.text.empty() ? "" : " " + o.text);
        x << "    <testcase classname=\"" << escaped(file) << "\" name=\"" << escaped(name) << "\"";
        // The testcase tag is still open here, so each kind must close it itself; a new kind needs
        // its own case.
        switch (o.kind) {
            case Kind::Passed:
                x << "/>\n";
                break;
            case Kind::Failed:
                x << ">\n      <failure message=\"" << escaped(o.message)
                  << "\"/>\n    </testcase>\n";
                break;
            case Kind::Error:
                x << ">\n      <error message=\"" << escaped(o.message)
                  << "\"/>\n    </testcase>\n";
                break;
            case Kind::Skipped:
                x << ">\n      <skipped/>\n    </testcase>\n";
                break;
        }
    }
    x << "  </testsuite>\n</testsuites>\n";
    return x.str();
}

}  // namespace tenring
