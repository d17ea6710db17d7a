// Pieces of regedit's .reg text ("Windows Registry Editor Version 5.00"), shared
// by the memory registry's export and the file of planned writes that the
// recording backend writes.
//
//  - Lines end in CR LF; a key line is [ROOT\path], a deleted key [-ROOT\path].
//  - A value line is "name"=data, or @=data for the key's default value; in
//    names and in string data a backslash and a double quote are escaped with a
//    backslash, as regedit does. A deleted value is "name"=-.
//  - Data: a REG_SZ that reads back to the same bytes as "text" (one final NUL,
//    no line breaks); a REG_DWORD of four bytes as dword:xxxxxxxx; a REG_BINARY as
//    hex:xx,xx; anything else as hex(t):xx,xx with t the type in hexadecimal
//    (hex(2) for REG_EXPAND_SZ, hex(7) for REG_MULTI_SZ, hex(b) for REG_QWORD).
//  - The file regedit and "reg import" read best is UTF-16LE with a byte-order mark.
#pragma once

#include <string>

#include "registry/registry.h"

namespace ost::reg {

inline constexpr const char* kRegHeader = "Windows Registry Editor Version 5.00";

std::string regEscape(const std::string& s);
std::string regKeyLine(Root root, const std::string& path, bool deleted = false);
std::string regValueLine(const std::string& name, const Value& v);
std::string regDeletedValueLine(const std::string& name);
// UTF-8 .reg text as the bytes of a regedit file: UTF-16LE with a byte-order mark.
std::string regFileBytes(const std::string& utf8Text);

}  // namespace ost::reg
