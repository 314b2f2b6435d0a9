// The file level of the generator: the "QNBZ" container, file reading and writing, and the run
// that collects every content module's resources and writes both data files.
#pragma once
#include "rscgen.h"
#include "shell/types.h"
#include <string>
#include <vector>

// "QNBZ", u32 raw length, raw DEFLATE of `raw`.
std::vector<u8> rsc_container(const std::vector<u8> &raw);
// Whole-file read and write; false when the file cannot be opened, read or written.
bool rsc_read_file(const std::string &path, std::vector<u8> &bytes);
bool rsc_write_file(const std::string &path, const std::vector<u8> &bytes);
// Every content module's resources, in a fixed order.
std::vector<Resource> rsc_collect();
// Writes SOURCE1.RSC, SOURCE2.RSC, SOURCE1.qnbz and SOURCE2.qnbz into `dir`; 0, or -1 when a
// file cannot be written.
int rsc_generate(const std::string &dir);
