// The embedded data containers: unwrap, refuse, cache.
#include "shell/host.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

std::vector<u8> deflate_raw(const std::vector<u8> &raw)
{
    // Negative window bits select raw deflate, without the zlib header and checksum. deflateBound
    // gives enough room to finish in a single call, and the buffer is then cut to the bytes really
    // written.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::vector<u8> out(deflateBound(&z, raw.size()));
    z.next_in = const_cast<u8 *>(raw.data());
    z.avail_in = (uInt)raw.size();
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

// A container claiming `claimed` bytes for the deflated `raw`.
std::vector<u8> container(const std::vector<u8> &raw, u32 claimed)
{
    // The length follows the four letters, low byte first: 5,000 is 0x1388 and is stored as 88 13
    // 00 00. It is passed apart from raw so that a test can claim a wrong length.
    std::vector<u8> c = {'Q', 'N', 'B', 'Z', (u8)claimed, (u8)(claimed >> 8), (u8)(claimed >> 16),
                         (u8)(claimed >> 24)};
    std::vector<u8> body = deflate_raw(raw);
    c.insert(c.end(), body.begin(), body.end());
    return c;
}

std::vector<u8> pattern(size_t n)
{
    // i * 7 alone would repeat every 256 bytes. Adding i / 300 shifts the values every 300 bytes,
    // so data copied from the wrong place is likely to be noticed.
    std::vector<u8> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = (u8)(i * 7 + i / 300);
    return v;
}

// blobs and names own the memory, and table only points into them. Call add for everything first
// and install afterwards: a later add can move the strings and leave the table with stale name
// pointers.
struct Fixture : ::testing::Test {
    std::vector<std::vector<u8>> blobs;
    std::vector<HostResource> table;
    std::vector<std::string> names;
    void add(const std::string &name, std::vector<u8> bytes)
    {
        names.push_back(name);
        blobs.push_back(std::move(bytes));
    }
    void install()
    {
        table.clear();
        for (size_t i = 0; i < blobs.size(); ++i)
            table.push_back({names[i].c_str(), blobs[i].data(), (u32)blobs[i].size()});
        host_set_resources(table.data(), (i32)table.size());
    }
    void TearDown() override
    {
        // This runs even after a failed ASSERT. Tests share names such as SOURCE1, so an entry
        // left in the cache could answer for the next test's container.
        host_clear_data_cache();
        host_set_resources(nullptr, 0);
    }
};

}  // namespace

TEST_F(Fixture, container_unwraps_and_second_request_is_cached)
{
    std::vector<u8> raw = pattern(100000);
    add("SOURCE1", container(raw, (u32)raw.size()));
    install();
    i32 n = 0;
    const u8 *a = host_load_data_resource("SOURCE1", &n);
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(n, (i32)raw.size());
    EXPECT_EQ(std::vector<u8>(a, a + n), raw);
    // Spoil the stored stream: a cached answer does not inflate again.
    blobs[0][20] ^= 0xFF;
    i32 m = 0;
    // The changed byte 20 lies behind the 8-byte header, inside the deflated data. Getting the
    // same pointer again shows that the stored stream was not used.
    EXPECT_EQ(host_load_data_resource("SOURCE1", &m), a);
    EXPECT_EQ(m, n);
}

TEST_F(Fixture, wrong_length_is_refused_and_takes_no_cache_slot)
{
    // The data inflates to 5,000 bytes, so LONG yields one byte more than it claims and SHORT one
    // less; both must fail.
    std::vector<u8> raw = pattern(5000);
    add("LONG", container(raw, 4999));
    add("SHORT", container(raw, 5001));
    // More than any data file can hold: refused before it is allocated.
    add("HUGE", container(raw, 0xFFFFFF00u));
    add("SOURCE1", container(raw, 5000));
    install();
    for (const char *name : {"LONG", "SHORT", "HUGE"}) {
        // The preset 123 shows that a refusal sets the size to 0 and does not just leave it alone.
        i32 n = 123;
        EXPECT_EQ(host_load_data_resource(name, &n), nullptr) << name;
        EXPECT_EQ(n, 0) << name;
    }
    i32 n = 0;
    EXPECT_NE(host_load_data_resource("SOURCE1", &n), nullptr);
    EXPECT_EQ(n, 5000);
}

TEST_F(Fixture, non_containers_are_returned_as_stored)
{
    // TINY has the right letters but is one byte short of the 8-byte header, so it counts as plain
    // data. Plain data comes back as the stored pointer itself, not a copy.
    add("TINY", {'Q', 'N', 'B', 'Z', 1, 0, 0});
    add("PLAIN", pattern(64));
    install();
    i32 n = 0;
    EXPECT_EQ(host_load_data_resource("TINY", &n), blobs[0].data());
    EXPECT_EQ(n, 7);
    EXPECT_EQ(host_load_data_resource("PLAIN", &n), blobs[1].data());
    EXPECT_EQ(n, 64);
    EXPECT_EQ(host_load_data_resource("ABSENT", &n), nullptr);
    EXPECT_EQ(n, 0);
}

TEST_F(Fixture, fifth_container_and_long_names_are_inflated_every_time)
{
    // The order of requests matters: A to D take the four cache slots, so E finds none free. The
    // last name has 17 characters.
    std::vector<u8> raw = pattern(3000);
    for (const char *name : {"A", "B", "C", "D", "E", "A_NAME_OF_SIXTEEN"})
        add(name, container(raw, 3000));
    install();
    i32 n = 0;
    const u8 *first[6];
    for (size_t i = 0; i < 6; ++i) {
        first[i] = host_load_data_resource(names[i].c_str(), &n);
        ASSERT_NE(first[i], nullptr) << names[i];
        EXPECT_EQ(n, 3000);
    }
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(host_load_data_resource(names[i].c_str(), &n), first[i]) << names[i];
    // E must be inflated into another buffer than before, with the same contents.
    const u8 *again = host_load_data_resource("E", &n);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first[4]);
    EXPECT_EQ(std::vector<u8>(again, again + n), raw);
}
