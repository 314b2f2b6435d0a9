// FM synthesiser: a register-level model of the two-operator FM chip the music is written for,
// producing one stereo sample per call at the chip's own rate. The music driver owns one chip,
// resets it once, queues register writes and pulls one sample per output frame.
//
// Only what the chip does in OPL2 mode is built: the first register bank (channels 0-8,
// operators 0-17). The second bank, OPL3 mode, four-operator pairs, rhythm mode and the
// resampler cannot be reached by OPL2-mode writes below 0x100 with rhythm mode off, and the
// output of such streams is the same sample for sample as with them; writes to 0x100 and above
// are ignored and the rhythm-mode bit of 0xBD is stored but has no effect.
#pragma once
#include "shell/types.h"

enum : int {
    OPL_CHIP_RATE = 49716,     // samples per second, also the audio device's rate
    OPL_CHANNELS = 9,          // channels of the first bank
    OPL_OPERATORS = 18,        // operators of the first bank
    OPL_WRITE_RING = 1024,     // queued writes
};

// Envelope states.
enum : u8 { OPL_ATTACK = 0, OPL_DECAY = 1, OPL_SUSTAIN = 2, OPL_RELEASE = 3 };

struct OplChip;
struct OplChannel;

// An envelope rate with the channel's key scaling applied.
struct OplEnvelopeRate {
    u8 high;                       // effective rate / 4, at most 15
    u8 low;                        // effective rate & 3
    u8 zero;                       // the register value is 0: the envelope does not move
};

// Phase bits of a waveform: where set in the phase, the output is silent or inverted.
struct OplWaveMasks {
    u16 silent;
    u16 invert;
};

// One operator.
struct OplSlot {
    OplChannel *channel;
    OplChip *chip;
    i16 output;                    // latest sample
    i16 feedback_input;            // self-modulation for the current sample
    const i16 *modulation_source;  // own feedback_input, the modulator's output, or chip zero
    i16 previous_output;           // the sample before output
    u8 feedback_shift;             // 9 - the channel's feedback
    u16 feedback_mask;             // 0 without feedback, else 0xFFFF
    u16 envelope_level;            // 9-bit attenuation, 0 loudest, 511 silent
    u16 total_attenuation;         // envelope plus total level, key scaling and tremolo
    u8 envelope_state;             // OPL_ATTACK .. OPL_RELEASE
    u8 key_scale_attenuation;      // 0..224, from the channel's F-number and block
    u16 level_offset;              // total level x 4 plus key-scale attenuation at its level
    OplEnvelopeRate envelope_rates[4];  // rate in effect per envelope state
    const u8 *tremolo_source;      // the chip's tremolo, or chip zero
    u8 vibrato;
    u8 sustain_hold;
    u8 key_scale_rate;
    u8 multiplier;
    u8 key_scale_level;
    u8 total_level;
    u8 attack_rate;
    u8 decay_rate;
    u8 sustain_level;              // register value 15 is stored as 31
    u8 release_rate;
    u8 waveform;
    OplWaveMasks wave_masks;       // the waveform's phase masks
    const u16 *wave_base;          // the waveform's row of OPL_WAVE_BASE
    u8 key;                        // bit 0: keyed on by register 0xB0
    u8 phase_reset;                // set by a key-on that restarts the envelope
    u32 phase;                     // phase accumulator
    u32 phase_increment;           // per sample: channel, multiple, vibrato at its position
    u16 phase_index;               // accumulator bits 9 and up, as used by this sample
    u8 number;                     // 0..17
};

// One two-operator channel.
struct OplChannel {
    OplSlot *operators[2];         // modulator, carrier
    OplChip *chip;
    const i16 *outputs[4];         // values whose 16-bit sum is the channel's output
    u16 f_number;                  // 10 bits, in effect
    u16 f_number_register;         // as last written
    u8 block;                      // 0..7, in effect
    u8 block_register;             // as last written
    u8 feedback;                   // 0..7
    u8 connection;                 // 0 FM, 1 additive
    u8 algorithm;                  // equals connection in OPL2 mode
    u8 key_scale_value;
    u16 enable_a, enable_b, enable_c, enable_d;  // 0xFFFF or 0: admit to outputs A-D
    u8 number;                     // 0..8
};

// One queued register write.
struct OplWrite {
    u64 due;                       // sample count at which it may be applied
    u16 reg;                       // 9-bit register number; 0x200 marks it pending
    u8 value;
};

// All state of one chip. Channels and operators point at each other and into the chip, so a
// chip must not be copied or moved after opl_reset.
struct OplChip {
    OplChannel channels[OPL_CHANNELS];
    OplSlot operators[OPL_OPERATORS];
    u16 sample_timer;              // generated samples, wraps
    u64 envelope_timer;            // 36-bit count
    u8 envelope_timer_carry;
    u8 envelope_tick;              // alternates 0/1 every sample
    u8 envelope_add;
    u8 envelope_timer_low;         // the timer's two low bits
    u8 note_select;                // register 0x08 bit 6
    u8 rhythm;                     // register 0xBD bits 0-5, stored only
    u8 vibrato_position;           // 0..7
    u8 vibrato_shift;              // 1, or 0 with deep vibrato
    u8 tremolo;                    // current tremolo attenuation
    u8 tremolo_position;           // 0..209
    u8 tremolo_shift;              // 4, or 2 with deep tremolo
    i16 zero;                      // always 0; unconnected references point here
    i32 mix[4];                    // last mixed sums of outputs A-D
    i32 rate_ratio;                // (sample rate x 1024) / OPL_CHIP_RATE, kept for the record
    u64 write_sample_count;        // samples generated so far: the queue's clock
    u32 write_current;             // next entry to apply
    u32 write_last;                // next entry to fill
    u64 write_last_due;            // due time of the newest entry
    OplWrite writes[OPL_WRITE_RING];
};

// Constant tables; OPL_EXP and OPL_LOG_SINE are built from their formulas at program start.
extern const u8 OPL_CHANNEL_OPERATOR[18];   // first operator of channel 0..17 (second = +3)
extern const i8 OPL_REGISTER_OPERATOR[32];  // operator of a register's low five bits, -1 none
extern const u16 (&OPL_EXP)[256];           // round(1024 x 2^((255 - i) / 256))
extern const u16 (&OPL_LOG_SINE)[256];      // round(-256 x log2(sin((i + 0.5) x pi / 512)))
// Log-sine base of each waveform at phase 0..1023: OPL_LOG_SINE mirrored, OPL_SILENT where the
// waveform is silent; built with OPL_LOG_SINE.
extern const u16 (&OPL_WAVE_BASE)[4][1024];
constexpr u16 OPL_SILENT = 4096;            // a base that yields 0 at every attenuation
extern const u8 OPL_MULTIPLIER[16];         // twice the frequency multiple
extern const u8 OPL_KSL[16];
extern const u8 OPL_KSL_SHIFT[4];
extern const u8 OPL_ENVELOPE_STEP[4][4];    // [rate low bits][timer low bits]
extern const OplWaveMasks OPL_WAVE_MASKS[4];  // of waveform 0..3

// Clears the chip, links its channels and operators; silent, OPL2 mode, empty queue.
void opl_reset(OplChip *chip, u32 sample_rate);
// Queues a write to take effect at least two samples after the previous one; a full ring
// applies its oldest write at once.
void opl_write_register_buffered(OplChip *chip, u16 reg, u8 value);
// Applies a write at once; unmapped registers are ignored.
void opl_write_register(OplChip *chip, u16 reg, u8 value);
// Generates one sample; out[0] = output A (left), out[1] = output B (right).
void opl_generate(OplChip *chip, i16 out[2]);
// Generates one sample with all four outputs A-D.
void opl_generate_4ch(OplChip *chip, i16 out[4]);

// Recomputes a channel's key-scale value and its operators' key-scale attenuation.
void opl_channel_update_key_scale(OplChannel *channel);
// Recomputes a channel's algorithm from its connection and rewires it.
void opl_channel_update_algorithm(OplChannel *channel);
// Points the channel's modulation and output references for its algorithm.
void opl_channel_setup_algorithm(OplChannel *channel);
// Recomputes an operator's effective envelope rates from its rate registers and key scaling.
void opl_slot_update_envelope_rates(OplSlot *slot);
// Recomputes an operator's phase increment: its channel's F-number and block, its multiple and
// vibrato at the chip's vibrato position and depth.
void opl_slot_update_phase_increment(OplSlot *slot);
// Steps one operator by one sample: feedback, envelope, phase, output.
void opl_slot_generate(OplSlot *slot);

// The waveforms: phase p (low 10 bits used) and attenuation a to a signed sample.
i16 opl_waveform_sine(u16 p, u16 a);
i16 opl_waveform_half_sine(u16 p, u16 a);
i16 opl_waveform_absolute_sine(u16 p, u16 a);
i16 opl_waveform_quarter_sine(u16 p, u16 a);
