// Every function the game looks up in SDL_mixer and FluidSynth, as FORWARD(library, result,
// name, parameters, arguments, result when missing) and FORWARD_VOID(library, name, parameters,
// arguments) rows. audio_libs.cpp makes a forwarder of each; the packaging probe links the real
// libraries and uses each one, so that the package depends on what the game loads.
FORWARD(Mixer, int, Mix_OpenAudioDevice, (int f, Uint16 fmt, int ch, int size, const char* dev, int changes),
        (f, fmt, ch, size, dev, changes), -1)
FORWARD(Mixer, int, Mix_QuerySpec, (int* f, Uint16* fmt, int* ch), (f, fmt, ch), 0)
FORWARD_VOID(Mixer, Mix_CloseAudio, (void), ())
FORWARD(Mixer, int, Mix_AllocateChannels, (int n), (n), 0)
FORWARD_VOID(Mixer, Mix_ChannelFinished, (MixFinished cb), (cb))
FORWARD_VOID(Mixer, Mix_HookMusic, (MixHook hook, void* arg), (hook, arg))
FORWARD(Mixer, int, Mix_Playing, (int ch), (ch), 0)
FORWARD(Mixer, int, Mix_PlayChannel, (int ch, Mix_Chunk* c, int loops), (ch, c, loops), -1)
FORWARD(Mixer, int, Mix_HaltChannel, (int ch), (ch), 0)
FORWARD(Mixer, Mix_Chunk*, Mix_LoadWAV_RW, (SDL_RWops* src, int freesrc), (src, freesrc), nullptr)
FORWARD_VOID(Mixer, Mix_FreeChunk, (Mix_Chunk* c), (c))

FORWARD(Synth, fluid_settings_t*, new_fluid_settings, (void), (), nullptr)
FORWARD_VOID(Synth, delete_fluid_settings, (fluid_settings_t* s), (s))
FORWARD(Synth, int, fluid_settings_setint, (fluid_settings_t* s, const char* n, int v), (s, n, v), FLUID_FAILED)
FORWARD(Synth, int, fluid_settings_setnum, (fluid_settings_t* s, const char* n, double v), (s, n, v), FLUID_FAILED)
FORWARD(Synth, fluid_log_function_t, fluid_set_log_function, (int level, fluid_log_function_t f, void* d), (level, f, d),
        nullptr)
FORWARD(Synth, fluid_synth_t*, new_fluid_synth, (fluid_settings_t* s), (s), nullptr)
FORWARD_VOID(Synth, delete_fluid_synth, (fluid_synth_t* s), (s))
FORWARD(Synth, int, fluid_synth_sfload, (fluid_synth_t* s, const char* f, int reset), (s, f, reset), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_sfcount, (fluid_synth_t* s), (s), 0)
FORWARD(Synth, fluid_sfont_t*, fluid_synth_get_sfont, (fluid_synth_t* s, unsigned int n), (s, n), nullptr)
FORWARD(Synth, fluid_preset_t*, fluid_sfont_get_preset, (fluid_sfont_t* f, int bank, int prog), (f, bank, prog), nullptr)
FORWARD(Synth, int, fluid_synth_pin_preset, (fluid_synth_t* s, int id, int bank, int prog), (s, id, bank, prog), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_unpin_preset, (fluid_synth_t* s, int id, int bank, int prog), (s, id, bank, prog),
        FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_get_active_voice_count, (fluid_synth_t* s), (s), 0)
FORWARD(Synth, int, fluid_synth_write_s16, (fluid_synth_t* s, int len, void* l, int lo, int li, void* r, int ro, int ri),
        (s, len, l, lo, li, r, ro, ri), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_write_float, (fluid_synth_t* s, int len, void* l, int lo, int li, void* r, int ro, int ri),
        (s, len, l, lo, li, r, ro, ri), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_program_change, (fluid_synth_t* s, int ch, int p), (s, ch, p), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_noteon, (fluid_synth_t* s, int ch, int key, int vel), (s, ch, key, vel), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_cc, (fluid_synth_t* s, int ch, int ctrl, int val), (s, ch, ctrl, val), FLUID_FAILED)
FORWARD(Synth, int, fluid_synth_all_notes_off, (fluid_synth_t* s, int ch), (s, ch), FLUID_FAILED)
FORWARD_VOID(Synth, fluid_synth_add_sfloader, (fluid_synth_t* s, fluid_sfloader_t* l), (s, l))
FORWARD(Synth, fluid_sfloader_t*, new_fluid_defsfloader, (fluid_settings_t* s), (s), nullptr)
FORWARD_VOID(Synth, delete_fluid_sfloader, (fluid_sfloader_t* l), (l))
FORWARD(Synth, int, fluid_sfloader_set_callbacks,
        (fluid_sfloader_t* l, fluid_sfloader_callback_open_t o, fluid_sfloader_callback_read_t r,
         fluid_sfloader_callback_seek_t s, fluid_sfloader_callback_tell_t t, fluid_sfloader_callback_close_t c),
        (l, o, r, s, t, c), FLUID_FAILED)
FORWARD(Synth, fluid_player_t*, new_fluid_player, (fluid_synth_t* s), (s), nullptr)
FORWARD_VOID(Synth, delete_fluid_player, (fluid_player_t* p), (p))
FORWARD(Synth, int, fluid_player_set_tick_callback, (fluid_player_t* p, handle_midi_tick_func_t f, void* d), (p, f, d),
        FLUID_FAILED)
FORWARD(Synth, int, fluid_player_add_mem, (fluid_player_t* p, const void* b, size_t n), (p, b, n), FLUID_FAILED)
FORWARD(Synth, int, fluid_player_play, (fluid_player_t* p), (p), FLUID_FAILED)
FORWARD(Synth, int, fluid_player_get_status, (fluid_player_t* p), (p), FLUID_PLAYER_DONE)
