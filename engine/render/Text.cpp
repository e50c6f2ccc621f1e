// Fonts, rich-text parsing and line layout, shared by world texts and UI texts.
#include <algorithm>
#include <filesystem>
#include <map>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlContext.h"

namespace eng {

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kWqy = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

struct FontState {
    bool ttfReady = false;
    std::string defaultFont = kDejaVu;
    std::string fallbackFont = kWqy;
    std::map<std::string, std::string> resolved;  // asked path -> file ("" when unusable)
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open;
    std::set<std::string> reported;
    // Fonts stay open for the program's life; closed at exit so leak checkers stay quiet.
    ~FontState() {
        for (auto& [k, font] : open)
            if (font) TTF_CloseFont(font);
        if (ttfReady) TTF_Quit();
    }
};
FontState& F() {
    static FontState f;
    return f;
}

std::string ResolveFontFile(const std::string& asked) {
    auto& f = F();
    if (auto it = f.resolved.find(asked); it != f.resolved.end()) return it->second;
    std::string file;
    std::error_code ec;
    if (!asked.empty() && std::filesystem::is_regular_file(asked, ec))
        file = asked;
    else if (!asked.empty() && Resources::IsSafePath(asked)) {
        if (auto p = Resources::Resolve(asked, {"", ".ttf", ".ttc", ".otf"})) file = p->string();
    }
    f.resolved[asked] = file;
    return file;
}

TTF_Font* OpenFile(const std::string& file, int px, bool bold) {
    auto& f = F();
    auto key = std::make_tuple(file, px, bold);
    if (auto it = f.open.find(key); it != f.open.end()) return it->second;
    // Fonts past the bound are closed between frames (TrimTextCache): layouts and glyph runs
    // made this frame still point at the open ones.
    TTF_Font* font = TTF_OpenFont(file.c_str(), px);
    if (font && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!font && f.reported.insert(file).second) Log::Error("Fonts: cannot open " + file + ": " + TTF_GetError());
    f.open[key] = font;
    return font;
}

// One laid-out piece of a line: text of one style, or a sprite glyph.
struct Segment {
    std::string text;
    TTF_Font* font = nullptr;
    Color color;
    bool glyph = false;
    std::shared_ptr<Sprite> sprite;
    float x = 0, w = 0, h = 0, ascent = 0;
    // The characters it shows, from firstChar: where each starts in text. A sprite glyph or
    // its stand-in name is one character, shown whole or not at all.
    int firstChar = 0;
    std::vector<size_t> charStarts;
    int charCount() const { return static_cast<int>(charStarts.size()); }
};
struct Line {
    std::vector<Segment> segs;
    float w = 0, h = 0, ascent = 0;
};
struct Layout {
    std::vector<Line> lines;
    float w = 0, h = 0;
    std::vector<char32_t> chars;  // every character of the text, tags left out
    std::vector<int> charLine;    // the line each character belongs to
};

struct Run {
    std::string text;
    Color color;
    bool bold;
    float size;
    std::string sprite;  // a sprite glyph's name when not empty
};

bool ParseColor(const std::string& v, Color& out) {
    static const std::map<std::string, Color> named = {
        {"white", {1, 1, 1, 1}},      {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},   {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    std::string s = v;
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (auto it = named.find(s); it != named.end()) {
        out = it->second;
        return true;
    }
    if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        char* end = nullptr;
        std::string byte = s.substr(i + 1, 2);
        vals[i / 2] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
        if (*end) return false;
    }
    out = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
    return true;
}

// Splits rich text into runs; unknown or unbalanced tags stay as plain text.
std::vector<Run> Parse(const std::string& text, const TextStyle& st) {
    std::vector<Run> runs;
    std::vector<Color> colors{st.color};
    std::vector<float> sizes{st.size};
    int bold = st.bold ? 1 : 0;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) runs.push_back({cur, colors.back(), bold > 0, sizes.back(), ""});
        cur.clear();
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (st.richText && text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    bold = std::max(0, bold - 1);
                } else if (tag.rfind("color=", 0) == 0 && ParseColor(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color") {
                    flush();
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.rfind("size=", 0) == 0 && std::atof(tag.c_str() + 5) > 0) {
                    flush();
                    sizes.push_back(static_cast<float>(std::atof(tag.c_str() + 5)) *
                                    (st.size / std::max(1.0f, sizes.front())));
                } else if (tag == "/size") {
                    flush();
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.rfind("sprite=", 0) == 0 && tag.size() > 7) {
                    flush();
                    std::string name = tag.substr(7);
                    if (name.size() >= 2 && name.front() == '"') name = name.substr(1, name.size() - 2);
                    runs.push_back({"", colors.back(), bold > 0, sizes.back(), name});
                } else
                    handled = false;
                if (handled) {
                    i = close;
                    continue;
                }
            }
        }
        cur += text[i];
    }
    flush();
    return runs;
}

// Code points that break lines anywhere (Chinese, Japanese, Korean scripts).
bool IsCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Katakana, the long-vowel mark included: a katakana word is one unit, as a Latin word is.
bool IsKatakana(uint32_t cp) { return (cp >= 0x30A1 && cp <= 0x30FA) || cp == 0x30FC || (cp >= 0xFF66 && cp <= 0xFF9F); }

// What may not start a line: closing brackets and quotes, stops and commas, the small kana and
// the iteration and long-vowel marks.
bool IsNoLineStart(uint32_t cp) {
    static const std::u32string kChars =
        U")]}>,.!?:;%'\"\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\uFF3D\uFF5D\u300D\u300F\u3011\u3009"
        U"\u300B\u3015\u3017\u3019\u201D\u2019\u2026\u2025\u30FB\u30FC\u3005\u309D\u309E\u30FD\u30FE\uFF05"
        U"\u3041\u3043\u3045\u3047\u3049\u3063\u3083\u3085\u3087\u308E\u30A1\u30A3\u30A5\u30A7\u30A9\u30C3"
        U"\u30E3\u30E5\u30E7\u30EE\u30F5\u30F6";
    return kChars.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}

// What may not end a line: opening brackets and quotes.
bool IsNoLineEnd(uint32_t cp) {
    static const std::u32string kChars =
        U"([{\u300C\u300E\u3010\u3008\u300A\u3014\u3016\u3018\uFF08\uFF3B\uFF5B\u201C\u2018";
    return kChars.find(static_cast<char32_t>(cp)) != std::u32string::npos;
}

// Whether a line may break between two code points of a text (neither a space): between
// Chinese or Japanese characters, and between them and Latin text, except before what may not
// start a line, after what may not end one and inside a katakana word. When forced (the unit
// is wider than a whole line), only the punctuation holds.
bool MayBreakBetween(uint32_t before, uint32_t after, bool forced) {
    if (IsNoLineStart(after) || IsNoLineEnd(before)) return false;
    if (forced) return true;
    if (IsKatakana(before) && IsKatakana(after)) return false;
    return IsCjk(before) || IsCjk(after);
}

uint32_t DecodeAt(const std::string& s, size_t& i) {
    unsigned char c = s[i];
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    uint32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3F);
    i += n;
    return cp;
}

TTF_Font* FontForRun(const TextStyle& st, const std::string& text, int px, bool bold) {
    std::string file = ResolveFontFile(st.font.empty() ? F().defaultFont : st.font);
    if (file.empty()) file = ResolveFontFile(F().defaultFont);
    if (file.empty()) file = kDejaVu;
    TTF_Font* font = OpenFile(file, px, bold);
    if (!font) return detail::OpenFont("", px, bold);
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = DecodeAt(text, i);
        if (cp > 0x7F && !TTF_GlyphIsProvided32(font, cp)) {
            std::string fb = ResolveFontFile(F().fallbackFont);
            if (TTF_Font* other = fb.empty() ? nullptr : OpenFile(fb, px, bold)) return other;
            break;
        }
    }
    return font;
}

Layout DoLayout(const std::string& text, const TextStyle& st, float maxWidth) {
    detail::OpenFont("", 1, false);  // TTF ready
    Layout lay;
    lay.lines.emplace_back();
    auto newLine = [&] { lay.lines.emplace_back(); };
    // Counts a piece's characters on the line that shows them.
    auto count = [&](const std::vector<char32_t>& cps, int line) {
        for (char32_t cp : cps) {
            lay.chars.push_back(cp);
            lay.charLine.push_back(line);
        }
    };
    auto place = [&](Segment seg, const std::vector<char32_t>& cps) {
        seg.firstChar = static_cast<int>(lay.chars.size());
        Line& ln = lay.lines.back();
        if (st.wrap && maxWidth > 0 && ln.w > 0 && ln.w + seg.w > maxWidth) {
            bool space = !seg.glyph && seg.text == " ";
            if (space) {
                // A wrapped line never starts with the space that broke it: it ends the line before.
                count(cps, static_cast<int>(lay.lines.size()) - 1);
                newLine();
                return;
            }
            newLine();
        }
        count(cps, static_cast<int>(lay.lines.size()) - 1);
        Line& l = lay.lines.back();
        // Same-style neighbours join so each piece is drawn once.
        if (!seg.glyph && !l.segs.empty() && !l.segs.back().glyph && l.segs.back().font == seg.font &&
            l.segs.back().color == seg.color) {
            auto& back = l.segs.back();
            for (size_t start : seg.charStarts) back.charStarts.push_back(back.text.size() + start);
            back.text += seg.text;
            int w = 0, h = 0;
            TTF_SizeUTF8(back.font, back.text.c_str(), &w, &h);
            l.w += w - back.w;
            back.w = static_cast<float>(w);
        } else {
            seg.x = l.w;
            l.w += seg.w;
            l.segs.push_back(seg);
        }
        l.h = std::max(l.h, seg.h);
        l.ascent = std::max(l.ascent, seg.ascent);
    };
    for (auto& run : Parse(text, st)) {
        int px = std::max(1, static_cast<int>(std::lround(run.size)));
        if (!run.sprite.empty()) {
            Segment g;
            g.glyph = true;
            g.charStarts = {0};
            g.color = run.color;
            TTF_Font* font = FontForRun(st, "0", px, run.bold);
            float lineH = font ? static_cast<float>(TTF_FontHeight(font)) : run.size;
            std::string folder = st.spriteAsset.empty() ? std::string() : st.spriteAsset + "/";
            if (Resources::Resolve(folder + run.sprite, {".png"})) {
                g.sprite = Sprite::Load(folder + run.sprite);
                g.h = lineH;
                g.w = g.sprite->height() > 0 ? lineH * g.sprite->width() / g.sprite->height() : lineH;
                g.ascent = font ? static_cast<float>(TTF_FontAscent(font)) : lineH;
            } else {
                // No glyph art: the glyph's name in bold stands in for it.
                g.glyph = false;
                g.text = run.sprite;
                g.font = FontForRun(st, run.sprite, px, true);
                if (!g.font) continue;
                int w = 0, h = 0;
                TTF_SizeUTF8(g.font, g.text.c_str(), &w, &h);
                g.w = static_cast<float>(w);
                g.h = static_cast<float>(TTF_FontLineSkip(g.font)) * st.lineSpacing;
                g.ascent = static_cast<float>(TTF_FontAscent(g.font));
            }
            place(g, {U'\uFFFC'});
            continue;
        }
        TTF_Font* font = FontForRun(st, run.text, px, run.bold);
        if (!font) continue;
        // Tokens: the units a line may not break inside (a Latin or katakana word with the
        // punctuation that holds to it, one Chinese character) and single spaces.
        std::string tok;
        uint32_t last = 0;  // the token's last code point
        auto measure = [&](const std::string& t) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, t.c_str(), &w, &h);
            return static_cast<float>(w);
        };
        std::function<void(const std::string&)> emit = [&](const std::string& t) {
            if (t.empty()) return;
            const float width = measure(t);
            // A unit wider than a whole line breaks where only the punctuation rules forbid it.
            if (st.wrap && maxWidth > 0 && t != " " && width > maxWidth) {
                std::vector<std::string> parts(1);
                uint32_t prev = 0;
                for (size_t k = 0; k < t.size();) {
                    const size_t at = k;
                    const uint32_t cp = DecodeAt(t, k);
                    if (prev && MayBreakBetween(prev, cp, true) && (IsCjk(prev) || IsCjk(cp)))
                        parts.emplace_back();
                    parts.back() += t.substr(at, k - at);
                    prev = cp;
                }
                if (parts.size() > 1) {
                    for (const std::string& part : parts) emit(part);
                    return;
                }
            }
            Segment seg;
            seg.text = t;
            seg.font = font;
            seg.color = run.color;
            seg.w = width;
            seg.h = static_cast<float>(TTF_FontLineSkip(font)) * st.lineSpacing;
            seg.ascent = static_cast<float>(TTF_FontAscent(font));
            std::vector<char32_t> cps;
            for (size_t k = 0; k < t.size();) {
                seg.charStarts.push_back(k);
                cps.push_back(DecodeAt(t, k));
            }
            place(seg, cps);
        };
        for (size_t i = 0; i < run.text.size();) {
            size_t start = i;
            uint32_t cp = DecodeAt(run.text, i);
            std::string ch = run.text.substr(start, i - start);
            if (cp == '\n') {
                emit(tok);
                tok.clear();
                Line& l = lay.lines.back();
                if (l.h == 0) {
                    l.h = TTF_FontLineSkip(font) * st.lineSpacing;
                    l.ascent = static_cast<float>(TTF_FontAscent(font));
                }
                count({U'\n'}, static_cast<int>(lay.lines.size()) - 1);
                newLine();
            } else if (cp == ' ') {
                emit(tok);
                tok.clear();
                emit(ch);
                last = 0;
            } else {
                if (!tok.empty() && MayBreakBetween(last, cp, false)) {
                    emit(tok);
                    tok.clear();
                }
                tok += ch;
                last = cp;
            }
        }
        emit(tok);
    }
    for (auto& l : lay.lines) {
        if (l.h == 0) {
            if (TTF_Font* f = FontForRun(st, "", std::max(1, int(std::lround(st.size))), st.bold)) {
                l.h = TTF_FontLineSkip(f) * st.lineSpacing;
                l.ascent = static_cast<float>(TTF_FontAscent(f));
            }
        }
        lay.w = std::max(lay.w, l.w);
        lay.h += l.h;
    }
    // Trailing empty line after a last newline still counts, like the editors show it.
    return lay;
}

// Layouts and glyph runs (one line of one style, as an image) are kept between frames: most
// texts don't change.
struct TextCache {
    std::map<std::string, Layout> layouts;
    std::map<std::pair<TTF_Font*, std::string>, std::unique_ptr<detail::SpriteImage>> runs;
};
TextCache& TC() {
    static TextCache c;
    return c;
}

// Built every frame for every text drawn: the numbers go in as their bytes, not as text.
std::string LayoutKey(const std::string& text, const TextStyle& st, float maxWidth) {
    std::string k;
    k.reserve(text.size() + st.font.size() + st.spriteAsset.size() + 40);
    k += text;
    k += '\x1f';
    k += st.font;
    k += '\x1f';
    k += st.spriteAsset;
    k += '\x1f';
    k += static_cast<char>((st.bold ? 1 : 0) | (st.wrap ? 2 : 0) | (st.richText ? 4 : 0));
    const float nums[] = {st.size, st.lineSpacing, maxWidth, st.color.r, st.color.g, st.color.b, st.color.a};
    k.append(reinterpret_cast<const char*>(nums), sizeof nums);
    return k;
}

// The characters the last line shows, when it continues the paragraph of the line above it (no
// newline between them); -1 otherwise.
int LastLineOfParagraph(const Layout& lay, bool& cjk) {
    const int last = static_cast<int>(lay.lines.size()) - 1;
    int n = 0, first = -1;
    cjk = true;
    for (size_t i = 0; i < lay.chars.size(); ++i) {
        if (lay.charLine[i] != last || lay.chars[i] == U' ') continue;
        if (first < 0) first = static_cast<int>(i);
        ++n;
        cjk = cjk && (IsCjk(lay.chars[i]) || IsNoLineStart(lay.chars[i]));
    }
    if (first <= 0 || lay.chars[static_cast<size_t>(first) - 1] == U'\n') return -1;
    return n;
}

// A Chinese or Japanese paragraph whose last line would hold one character and its stop ("る。")
// is set a little narrower, a character at a time, so the line above hands some down; the
// number of lines stays as it was.
Layout LayoutKeepingLastLineCompany(const std::string& text, const TextStyle& st, float maxWidth) {
    Layout lay = DoLayout(text, st, maxWidth);
    if (!st.wrap || maxWidth <= 0 || lay.lines.size() < 2) return lay;
    bool cjk = false;
    const int alone = LastLineOfParagraph(lay, cjk);
    if (alone < 0 || alone > 2 || !cjk) return lay;
    const float em = std::max(1.0f, st.size);
    for (int k = 1; k <= 4 && maxWidth - em * static_cast<float>(k) > em * 2; ++k) {
        Layout narrower = DoLayout(text, st, maxWidth - em * static_cast<float>(k));
        if (narrower.lines.size() != lay.lines.size()) break;
        bool stillCjk = false;
        if (LastLineOfParagraph(narrower, stillCjk) > 2) return narrower;
    }
    return lay;
}

const Layout& CachedLayout(const std::string& text, const TextStyle& st, float maxWidth) {
    auto& c = TC();
    std::string key = LayoutKey(text, st, maxWidth);
    if (auto it = c.layouts.find(key); it != c.layouts.end()) return it->second;
    if (c.layouts.size() > 4096) c.layouts.clear();
    return c.layouts[key] = LayoutKeepingLastLineCompany(text, st, maxWidth);
}

// The white image of a glyph run, made once; nothing for a run that renders to nothing.
detail::SpriteImage* GlyphRun(TTF_Font* font, const std::string& text) {
    auto& c = TC();
    auto key = std::make_pair(font, text);
    if (auto it = c.runs.find(key); it != c.runs.end()) return it->second.get();
    auto& slot = c.runs[key];
    SDL_Surface* s = detail::RenderLine(font, text);
    if (!s) return nullptr;
    slot = std::make_unique<detail::SpriteImage>();
    slot->surface =
        s->format->format == detail::kPixelFormat ? s : SDL_ConvertSurfaceFormat(s, detail::kPixelFormat, 0);
    if (slot->surface != s) SDL_FreeSurface(s);
    if (!slot->surface) {
        slot.reset();
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(slot->surface, SDL_BLENDMODE_BLEND);
    return slot.get();
}

}  // namespace

namespace detail {

TTF_Font* OpenFont(const std::string& path, int px, bool bold) {
    auto& f = F();
    if (!f.ttfReady) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::Error(std::string("Fonts: cannot start the font library: ") + TTF_GetError());
            return nullptr;
        }
        f.ttfReady = true;
    }
    std::string file = ResolveFontFile(path.empty() ? f.defaultFont : path);
    if (file.empty()) file = kDejaVu;
    return OpenFile(file, std::max(1, px), bold);
}

void TrimTextCache() {
    auto& f = F();
    auto& c = TC();
    if (f.open.size() > 64) {
        // Layouts and runs name their fonts: they go with them.
        c.layouts.clear();
        c.runs.clear();
        for (auto& [k, font] : f.open)
            if (font) TTF_CloseFont(font);
        f.open.clear();
    }
    if (c.runs.size() > 4096) c.runs.clear();
}

SDL_Surface* RenderLine(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
}

}  // namespace detail

namespace {
uint64_t fontsGeneration = 0;
}

uint64_t Fonts::Generation() { return fontsGeneration; }

void Fonts::SetDefaultFont(const std::string& p) {
    F().defaultFont = p.empty() ? kDejaVu : p;
    TC().layouts.clear();
    ++fontsGeneration;
}
const std::string& Fonts::DefaultFont() { return F().defaultFont; }
void Fonts::SetFallbackFont(const std::string& p) {
    F().fallbackFont = p.empty() ? kWqy : p;
    TC().layouts.clear();
    ++fontsGeneration;
}
const std::string& Fonts::FallbackFont() { return F().fallbackFont; }

void Fonts::ClearCache() {
    ++fontsGeneration;
    auto& c = TC();
    c.layouts.clear();
    c.runs.clear();
    auto& f = F();
    for (auto& [k, font] : f.open)
        if (font) TTF_CloseFont(font);
    f.open.clear();
    f.resolved.clear();
}

Vec2 Fonts::Measure(const std::string& text, const TextStyle& style, float maxWidth) {
    const Layout& l = CachedLayout(text, style, maxWidth);
    return {l.w, l.h};
}

TextLayoutInfo Fonts::LayoutInfo(const std::string& text, const TextStyle& style, float maxWidth) {
    const Layout& l = CachedLayout(text, style, maxWidth);
    TextLayoutInfo info;
    info.characters = l.chars;
    info.lines.resize(l.lines.size());
    size_t c = 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        info.lines[i].height = l.lines[i].h;
        info.lines[i].firstCharacter = static_cast<int>(c);
        while (c < l.charLine.size() && l.charLine[c] == static_cast<int>(i)) ++c;
        info.lines[i].characterCount = static_cast<int>(c) - info.lines[i].firstCharacter;
    }
    return info;
}

void Painter::DrawText(const std::string& text, const TextStyle& st, Rect box) { DrawText(text, st, box, {}); }

void Painter::DrawText(const std::string& text, const TextStyle& st, Rect box, const TextRange& range) {
    if (!detail::Target().open || text.empty()) return;
    const Layout& lay = CachedLayout(text, st, box.w);
    const int total = static_cast<int>(lay.lines.size());
    const int first = std::clamp(range.firstLine, 0, total);
    const int last = range.lineCount < 0 ? total : std::min(total, first + range.lineCount);
    const int limit = range.maxVisibleCharacters < 0 ? static_cast<int>(lay.chars.size()) : range.maxVisibleCharacters;
    float shownH = 0;
    for (int i = first; i < last; ++i) shownH += lay.lines[i].h;
    int a = static_cast<int>(st.alignment);
    int col = a % 3, row = a / 3;  // column: left, centre, right; row: upper, middle, lower
    // SDL rows grow downwards; the box's top edge in SDL rows:
    float top = static_cast<float>(height()) - (box.y + box.h);
    float y = row == 0 ? top : row == 1 ? top + (box.h - shownH) / 2 : top + box.h - shownH;
    for (int i = first; i < last; ++i) {
        const Line& line = lay.lines[i];
        float x = col == 0 ? box.x : col == 1 ? box.x + (box.w - line.w) / 2 : box.x + box.w - line.w;
        for (auto& seg : line.segs) {
            if (seg.firstChar >= limit && seg.charCount() > 0) continue;
            float sy = y + (line.ascent - seg.ascent);
            if (seg.glyph && seg.sprite) {
                float yScreen = static_cast<float>(height()) - sy - seg.h;
                DrawSprite(*seg.sprite, std::nullopt, {x + seg.x, yScreen, seg.w, seg.h}, seg.color);
                continue;
            }
            detail::SpriteImage* run = nullptr;
            if (seg.firstChar + seg.charCount() <= limit)
                run = GlyphRun(seg.font, seg.text);
            else  // the shown start of the piece, drawn where the whole piece starts
                run =
                    GlyphRun(seg.font, seg.text.substr(0, seg.charStarts[static_cast<size_t>(limit - seg.firstChar)]));
            if (!run) continue;
            // Whole pixels, at the run's own size: drawn as it was rendered.
            float w = static_cast<float>(run->surface->w), h = static_cast<float>(run->surface->h);
            float left = std::floor(x + seg.x), yScreen = static_cast<float>(height()) - std::floor(sy) - h;
            detail::DrawImage(*run, std::nullopt, {left, yScreen, w, h}, seg.color);
        }
        y += line.h;
    }
}

}  // namespace eng
