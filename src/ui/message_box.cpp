/*
 * Maps message box style words to buttons, default and close answers, captions and script names,
 * and shows a box through the current host. ShowMessageBox first looks for a stored answer when
 * the box offers the check box, disables the owner for the call with a scope guard, asks the host,
 * then stores the ticked answer or clears the tick.
 */
#include "ui/message_box.h"

#include <cstdlib>

#include "platform/text_case.h"
#include "ui/framework_services.h"
#include "ui/message_box_store.h"
#include "ui/window_handles.h"

namespace harbrook::ui {

std::vector<int> MessageBoxButtons(uint32_t style) {
    // Type values with no case, 6 to 15, give a lone OK like MB_OK.
    switch (style & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {IDOK, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {IDABORT, IDRETRY, IDIGNORE};
        case MB_YESNOCANCEL:
            return {IDYES, IDNO, IDCANCEL};
        case MB_YESNO:
            return {IDYES, IDNO};
        case MB_RETRYCANCEL:
            return {IDRETRY, IDCANCEL};
        default:
            return {IDOK};
    }
}

int MessageBoxDefaultButton(uint32_t style) {
    const std::vector<int> buttons = MessageBoxButtons(style);
    // MB_DEFBUTTON2 (0x100) shifts to index 1; MB_DEFBUTTON3 on an MB_YESNO box finds no third
    // button and falls back to Yes.
    const size_t index = (style & MB_DEFMASK) >> 8;
    return index < buttons.size() ? buttons[index] : buttons.front();
}

int MessageBoxCloseAnswer(uint32_t style) {
    const std::vector<int> buttons = MessageBoxButtons(style);
    for (const int button : buttons) {
        if (button == IDCANCEL) {
            return IDCANCEL;
        }
    }
    // A box without Cancel, such as Yes/No or Abort/Retry/Ignore, answers 0 so that closing picks
    // none of its buttons.
    return buttons.size() == 1 && buttons.front() == IDOK ? IDOK : 0;
}

std::string ButtonCaption(int button) {
    switch (button) {
        case IDOK:
            return Tr("OK");
        case IDCANCEL:
            return Tr("Cancel");
        case IDABORT:
            return Tr("Abort");
        case IDRETRY:
            return Tr("Retry");
        case IDIGNORE:
            return Tr("Ignore");
        case IDYES:
            return Tr("Yes");
        case IDNO:
            return Tr("No");
        default:
            return {};
    }
}

std::string DontAskAgainCaption(uint32_t style) {
    if ((style & MB_DONOTASKAGAIN) != 0) {
        return Tr("Don't ask me again");
    }
    if ((style & MB_DONOTTELLAGAIN) != 0) {
        return Tr("Don't tell me again");
    }
    if ((style & MB_DONOTSHOWAGAIN) != 0) {
        return Tr("Don't show again");
    }
    return {};
}

std::string ButtonName(int button) {
    switch (button) {
        case IDOK:
            return "ok";
        case IDCANCEL:
            return "cancel";
        case IDABORT:
            return "abort";
        case IDRETRY:
            return "retry";
        case IDIGNORE:
            return "ignore";
        case IDYES:
            return "yes";
        case IDNO:
            return "no";
        default:
            // Unknown ids become their decimal text, which ButtonFromName reads back as the same
            // id.
            return std::to_string(button);
    }
}

int ButtonFromName(std::string_view name) {
    // Names are tried first and compared ignoring case, so "OK" and "Ok" both give IDOK.
    for (const int button : {IDOK, IDCANCEL, IDABORT, IDRETRY, IDIGNORE, IDYES, IDNO}) {
        if (platform::EqualsIgnoringCase(name, ButtonName(button))) {
            return button;
        }
    }
    // Only plain digits, at most six of them, so atoi cannot overflow an int; "12a", "-1" and ""
    // give 0.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos ||
        name.size() > 6) {
        return 0;
    }
    return std::atoi(std::string(name).c_str());
}

MessageBoxReply ShowMessageBox(const MessageBoxRequest& request) {
    // Any one of the three kit flags makes the box rememberable; the store keys on the text alone,
    // so boxes with the same text share one answer.
    const bool offersDontAsk = (request.style & MB_DONOTMASK) != 0;
    if (offersDontAsk) {
        if (const auto stored = StoredAnswer(request.text)) {
            return MessageBoxReply{*stored, true};
        }
    }
    // The owner takes no input while the box is up.
    const bool disableOwner =
        request.owner != 0 && IsWindow(request.owner) && IsWindowEnabled(request.owner);
    if (disableOwner) {
        EnableWindow(request.owner, false);
    }
    // The guard re-enables the owner on every way out of this function, an exception from the host
    // included, and only when this call disabled it, so an owner that was already disabled stays
    // so.
    struct Enable {
        Hwnd owner;
        bool active;
        ~Enable() {
            if (active) {
                EnableWindow(owner, true);
            }
        }
    } enableAgain{request.owner, disableOwner};

    // The temporary shared_ptr keeps the host alive for the whole call, even if SetHost replaces
    // it meanwhile.
    MessageBoxReply reply = CurrentHost()->ShowMessageBox(request);
    if (offersDontAsk && reply.dontAskAgain) {
        // A failed store is only logged; the reply still reports the tick.
        if (!StoreAnswer(request.text, reply.button)) {
            Log("ui: cannot store a \"don't ask again\" answer");
        }
    } else {
        // Clearing the flag for a box without the check box keeps a host's stray tick from
        // reaching the caller.
        reply.dontAskAgain = false;
    }
    return reply;
}

int MessageBox(Hwnd owner, std::string_view text, std::string_view caption, uint32_t style) {
    MessageBoxRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.style = style;
    // The tick is dropped here; callers that need it use ShowMessageBox.
    return ShowMessageBox(request).button;
}

}  // namespace harbrook::ui
