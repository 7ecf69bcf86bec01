#pragma once
// The contact mail as a "mailto:" link: the address, then the subject and the body as the two
// fields of the link's query, each percent-encoded byte by byte (everything but letters,
// digits and "-._~"), so that nothing the player typed (an "&", a "=", a "#", a line break) can
// end a field or add one. Line breaks in the body become CRLF, as mail links carry them.

#include <string>
#include <string_view>

namespace Orvessa::Home::ContactMail {

std::string PercentEncode(std::string_view text);
// "mailto:{0}?subject={1}&body={2}", the subject and body encoded.
std::string Link(std::string_view address, std::string_view subject, std::string_view body);
// The player's webmail account: the input up to its first "@" (unless the input starts with
// it), then "@" and the webmail domain.
std::string MailAccount(std::string_view input, std::string_view domain);

}  // namespace Orvessa::Home::ContactMail
