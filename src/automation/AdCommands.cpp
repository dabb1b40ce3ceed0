/*
 * Lets a script play the advertising network against the headless backend. The `ad` command is
 * driven by a table of verbs: the line's first word picks an entry, whose check rejects malformed
 * words with std::invalid_argument and whose run injects an event or sets the ready answer. Both
 * steps look the verb up again from the line, so no state passes between them. With a null backend
 * the command fails when run, while the two expressions give an empty list.
 */
#include "automation/AdCommands.h"

#include <stdexcept>

#include "automation/Runner.h"
#include "platform/headless/HeadlessAds.h"

namespace tenring {
namespace {

using Line = Runner::Line;
using Json = Runner::Json;

void expectArgs(const Line& l, size_t n, const char* form) {
    if (l.args.size() != n) throw std::invalid_argument(std::string("expected \"") + form + "\"");
}

// Serves both check and run, so an amount is read by the same rule each time.
double parseAmount(const std::string& w) {
    return Runner::parseNumber(w, "a reward amount");
}

// One `ad` subcommand: its form for messages, its check and its run.
struct AdVerb {
    const char* name;
    const char* form;
    size_t args;  // words after the verb
    // Gets the words after the verb, already counted by verbOf, so it may index them directly. It
    // needs no backend.
    std::function<void(const std::vector<std::string>&)> check;
    std::function<void(HeadlessAds&, const std::vector<std::string>&)> run;
};

const std::vector<AdVerb>& verbs() {
    // Built once and kept for the whole program, which keeps the references returned by verbOf
    // valid.
    static const std::vector<AdVerb> table = {
        {"received", "ad received rewarded|interstitial", 1,
         [](const std::vector<std::string>& a) {
             if (a[0] != "rewarded" && a[0] != "interstitial")
                 throw std::invalid_argument(
                     "expected \"ad received rewarded|interstitial\", got \"" + a[0] + "\"");
         },
         [](HeadlessAds& ads, const std::vector<std::string>& a) {
             // Check has left only two possible words, so anything but "rewarded" is an
             // interstitial.
             ads.inject(AdEventInfo::received(a[0] == "rewarded"));
         }},
        {"reward", "ad reward TYPE AMOUNT", 2,
         [](const std::vector<std::string>& a) { parseAmount(a[1]); },
         [](HeadlessAds& ads, const std::vector<std::string>& a) {
             // "ad reward coins 50" arrives here as {"coins", "50"}. The type may be any word;
             // only the amount is checked.
             ads.inject(AdEventInfo::reward(a[0], parseAmount(a[1])));
         }},
        {"started", "ad started", 0, [](const std::vector<std::string>&) {},
         [](HeadlessAds& ads, const std::vector<std::string>&) {
             ads.inject(AdEventInfo::started());
         }},
        {"closed", "ad closed", 0, [](const std::vector<std::string>&) {},
         [](HeadlessAds& ads, const std::vector<std::string>&) {
             ads.inject(AdEventInfo::closed());
         }},
        {"ready", "ad ready yes|no", 1,
         [](const std::vector<std::string>& a) {
             if (a[0] != "yes" && a[0] != "no")
                 throw std::invalid_argument("expected \"ad ready yes|no\", got \"" + a[0] + "\"");
         },
         [](HeadlessAds& ads, const std::vector<std::string>& a) { ads.setReady(a[0] == "yes"); }},
    };
    return table;
}

const AdVerb& verbOf(const Line& l) {
    if (l.args.empty())
        throw std::invalid_argument(
            "\"ad\" needs one of: received, reward, started, closed, ready");
    for (const auto& v : verbs()) {
        if (l.args[0] != v.name) continue;
        // The line's words include the verb: "ad reward coins 50" has three, which is 2 + 1.
        expectArgs(l, v.args + 1, v.form);
        return v;
    }
    throw std::invalid_argument("unknown \"ad " + l.args[0] +
                                "\" (one of: received, reward, started, closed, ready)");
}

// Needs at least one word, since it steps past the first without looking.
std::vector<std::string> tail(const Line& l) {
    return {l.args.begin() + 1, l.args.end()};
}

}  // namespace

void addAdCommands(Runner& runner, HeadlessAds* ads) {
    // verbOf is evaluated before tail, so a bare "ad" has already thrown when tail would skip its
    // first word.
    runner.addCommand("ad", {[](const Line& l) { verbOf(l).check(tail(l)); },
                             [ads](const Line& l) {
                                 if (!ads)
                                     throw Runner::Failure("this run has no advertising backend");
                                 verbOf(l).run(*ads, tail(l));
                             }});
    runner.addExpression(
        "ads",
        [](const std::vector<std::string>& w) {
            if (w.size() != 1) throw std::invalid_argument("\"ads\" takes no arguments");
        },
        [ads](const std::vector<std::string>&) {
            // Reading drains the record, so each call is reported once.
            return ads ? Json(ads->drainCalls()) : Json::array();
        });
    runner.addExpression(
        "ad-handlers",
        [](const std::vector<std::string>& w) {
            if (w.size() != 2 || !adEventFromName(w[1]))
                throw std::invalid_argument(
                    "expected \"ad-handlers received|reward|started|closed\"");
        },
        [ads](const std::vector<std::string>& w) {
            // The dereference relies on the check above having accepted the event name.
            return ads ? Json(ads->subscribers(*adEventFromName(w[1]))) : Json::array();
        });
}

}  // namespace tenring
