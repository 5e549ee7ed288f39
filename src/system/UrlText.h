#pragma once

#include <string>
#include <string_view>

// The texts of addresses (URLs) the program hands to the shell.

// The bytes of the text as an address carries them: letters, digits and
// "-._~" as they are, and the characters of alsoKept; every other byte as %XX.
// A UTF-8 text thus reaches the address as UTF-8, as browsers and mail
// programs read it.
std::string PercentEncoded(std::string_view text, std::string_view alsoKept = {});

// A "mailto:" address of a message to the address with its subject and text
// (RFC 6068): each line break of the text a CR LF, as the mail is sent.
std::string MailToAddress(const std::string& address, const std::string& subject, const std::string& body);
