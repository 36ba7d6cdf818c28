#pragma once
// The call dialog's "&Phone app" button: the number in the dialog, with the
// prefix used, goes to the desktop's phone app. It is enabled only while
// the desktop names a program for tel: links, and a right click on it (also
// while it is disabled) explains it.

#include <functional>

namespace vb {

class CallDialog;
class MessageService;
class PhoneApp;
struct HelpText;

class PhoneAppButton {
public:
    static constexpr int kId = 188;
    static const HelpText& help();

    using ShowHelp = std::function<void(const HelpText&)>;
    static void add(CallDialog& dialog, PhoneApp& app, MessageService& messages, ShowHelp showHelp);
};

} // namespace vb
