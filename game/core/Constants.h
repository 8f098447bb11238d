#pragma once

#include <array>
#include <string_view>

namespace game {

// One of the game's five languages: the code the save data stores, the display name the
// localisation service holds, and its name in each of the five languages.
struct Language {
    std::string_view code;
    std::string_view displayName;
    // In the order English, Portuguese, Spanish, Chinese, Japanese; the English name is the
    // display name.
    std::array<std::string_view, 5> names;
};

// The language table used by the whole game, and the intro paragraphs.
class Constants {
public:
    Constants() = delete;

    static constexpr std::string_view EN = "en";
    static constexpr std::string_view PT_BR = "pt-br";
    static constexpr std::string_view ES = "es";
    static constexpr std::string_view CH = "ch";
    static constexpr std::string_view JP = "jp";

    static constexpr std::string_view ENGLISH = "English";
    static constexpr std::string_view PORTUGUESE = "Portuguese";
    static constexpr std::string_view SPANISH = "Spanish";
    static constexpr std::string_view CHINESE = "Chinese";
    static constexpr std::string_view JAPANESE = "Japanese";

    static constexpr std::string_view INGLES = "Inglês";
    static constexpr std::string_view PORTUGUES = "Português";
    static constexpr std::string_view ESPANHOL = "Espanhol";
    static constexpr std::string_view CHINES = "Chinês";
    static constexpr std::string_view JAPONES = "Japonês";

    static constexpr std::string_view ES_INGLES = "Inglés";
    static constexpr std::string_view ES_PORTUGUES = "Portugués";
    static constexpr std::string_view ES_ESPANOL = "Español";
    static constexpr std::string_view ES_CHINO = "Chino";
    static constexpr std::string_view ES_JAPONES = "Japonés";

    static constexpr std::string_view CH_ENGLISH = "英语";
    static constexpr std::string_view CH_PORTUGUESE = "葡萄牙语";
    static constexpr std::string_view CH_SPANISH = "西班牙语";
    static constexpr std::string_view CH_CHINESE = "中国人";
    static constexpr std::string_view CH_JAPANESE = "日本人";

    static constexpr std::string_view JP_ENGLISH = "英語";
    static constexpr std::string_view JP_PORTUGUESE = "ポルトガル語";
    static constexpr std::string_view JP_SPANISH = "スペイン語";
    static constexpr std::string_view JP_CHINESE = "中国語";
    static constexpr std::string_view JP_JAPANESE = "日本";

    static constexpr std::array<Language, 5> LANGUAGES = {{
        {EN, ENGLISH, {ENGLISH, INGLES, ES_INGLES, CH_ENGLISH, JP_ENGLISH}},
        {PT_BR, PORTUGUESE, {PORTUGUESE, PORTUGUES, ES_PORTUGUES, CH_PORTUGUESE, JP_PORTUGUESE}},
        {ES, SPANISH, {SPANISH, ESPANHOL, ES_ESPANOL, CH_SPANISH, JP_SPANISH}},
        {CH, CHINESE, {CHINESE, CHINES, ES_CHINO, CH_CHINESE, JP_CHINESE}},
        {JP, JAPANESE, {JAPANESE, JAPONES, ES_JAPONES, CH_JAPANESE, JP_JAPANESE}},
    }};

    // The language one of whose 25 names is exactly text (case-sensitive, no trimming), or null.
    static const Language* languageNamed(std::string_view text);
    // The language of a saved code (exact, case-sensitive), or null.
    static const Language* languageWithCode(std::string_view code);

    // One paragraph each, without line breaks: the story as the intro tells it.
    static constexpr std::string_view ENGLISH_INTRO =
        "At the ends of the earth, the young court mage must face the magic tower to lift the "
        "curse on the prince, who was turned into a mere bird. So begins the two young people's "
        "journey back to their kingdom, through forgotten ruins, ancient puzzles and lights that "
        "never go out.";
    static constexpr std::string_view PORTUGUESE_INTRO =
        "Nos confins da terra, a jovem maga da corte precisa enfrentar a torre mágica para quebrar "
        "a maldição do príncipe, que foi transformado em um simples pássaro. Assim começa a "
        "jornada dos dois jovens de volta ao seu reino, por ruínas esquecidas, enigmas bem antigos "
        "e luzes que jamais se apagam.";
    static constexpr std::string_view SPANISH_INTRO =
        "En los confines de la tierra, la joven maga de la corte debe enfrentarse a la torre "
        "mágica para romper la maldición que pesa sobre el príncipe, convertido en un simple "
        "pájaro. Así comienza el viaje de los dos jóvenes de regreso a su reino, a través de "
        "ruinas olvidadas, acertijos antiguos y luces que nunca se apagan.";
    static constexpr std::string_view CHINESE_INTRO =
        "在大地的尽头，年轻的宫廷魔法师必须面对魔法之塔，解除王子身上的诅咒——他被变成了一只小小的鸟"
        "儿。就这样，两个年轻人踏上了返回王国的旅程，穿过被遗忘的废墟、古老的谜题和那永不熄灭的光"
        "。";
    static constexpr std::string_view JAPANESE_INTRO =
        "世界の果てで、若き宮廷魔導士は魔法の塔に立ち向かい、ただの小鳥に変えられてしまった王子の呪"
        "いを解かなければならない。こうして、二人の若者が故郷の王国へと帰る長い旅が始まる。忘れられ"
        "た遺跡、古の謎、そして決して消えることのない光を越えて。";
};

}  // namespace game
