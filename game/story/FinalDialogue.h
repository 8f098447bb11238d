/*
 * Holds the final dialogue as five constant texts, with a lookup that picks one by language. A
 * text becomes lines when DialogManagement::splitLines cuts it at ";", and
 * DialogPortraits::speakerOf reads the name before a line's first colon, so the separators and the
 * speakers' names are part of the format. The views point at string literals, which live as long
 * as the program, so a result of inLanguage can be kept without copying the text.
 */
#pragma once

#include <optional>
#include <string_view>

namespace game {

// The final dialogue of the hub, played once the three gems are won: the mage and the bird before
// the tower, which grants the wish that lifts the prince's curse and takes its price. One text
// per language, its lines separated by ";".
class FinalDialogue {
public:
    // The class has static members only, so no object of it is needed.
    FinalDialogue() = delete;

    // The dialogue in one of the five languages (by display name); none for any other.
    static std::optional<std::string_view> inLanguage(std::string_view language);

    static constexpr std::string_view ENGLISH =
        "Mage: All the crystals are activated!;"
        "Bird: Look at the tower. Its windows are glowing for the first time in years.;"
        "???: Who wakes the tower after a hundred years of silence?;"
        "Mage: The court mage of the kingdom, and the prince I swore to protect.;"
        "???: A prince? I see only a small bird with dusty feathers.;"
        "Bird: These dusty feathers have crossed half the world!;"
        "Mage: A curse turned him into a bird. We came to ask you to lift it.;"
        "???: Many have lit my crystals. Few knew what they truly wished for.;"
        "Mage: I know what I wish for.;"
        "???: Then speak, and choose your words well. The tower grants a single wish.;"
        "Mage: Give the prince back his true form.;"
        "Bird: Wait! You could wish for anything at all.;"
        "Mage: I already have.;"
        "???: Every wish has a price. Magic given must be magic taken.;"
        "Mage: Take it. I will pay whatever it costs.;"
        "Bird: No! Not before we know what it is!;"
        "???: The price is fair, and it is small.;"
        "???: The one who asks gives up her own shape for the one she saves.;"
        "Mage: ...So be it.;"
        "Bird: Then I will stay at your side, whatever shape you wear.;"
        "???: It is decided. Close your eyes, both of you.;"
        "Mage: Whatever happens, we go home together.;"
        "???: The wish is heard. The price is taken.;";
    // Also 23 lines, in the same order as the English. "Maga" and "Pássaro" must stay spelled as
    // in DialogPortraits, accent included, because names are compared exactly; "Passaro" would
    // hide all three portraits.
    static constexpr std::string_view PORTUGUESE =
        "Maga: Todos os cristais estão ativados!;"
        "Pássaro: Olhe a torre. As janelas dela brilham pela primeira vez em anos.;"
        "???: Quem desperta a torre depois de cem anos de silêncio?;"
        "Maga: A maga da corte do reino, e o príncipe que jurei proteger.;"
        "???: Um príncipe? Só vejo um passarinho de penas empoeiradas.;"
        "Pássaro: Estas penas empoeiradas atravessaram meio mundo!;"
        "Maga: Uma maldição o transformou em pássaro. Viemos pedir que você a desfaça.;"
        "???: Muitos acenderam meus cristais. Poucos sabiam o que desejavam de verdade.;"
        "Maga: Eu sei o que desejo.;"
        "???: Então fale, e escolha bem as palavras. A torre concede um único desejo.;"
        "Maga: Devolva ao príncipe a sua verdadeira forma.;"
        "Pássaro: Espere! Você poderia desejar qualquer coisa.;"
        "Maga: Eu já desejei.;"
        "???: Todo desejo tem um preço. Magia dada é magia tomada.;"
        "Maga: Pode tomar. Pagarei o que for preciso.;"
        "Pássaro: Não! Não antes de sabermos qual é!;"
        "???: O preço é justo, e é pequeno.;"
        "???: Quem pede entrega a própria forma por aquele que salva.;"
        "Maga: ...Que assim seja.;"
        "Pássaro: Então ficarei ao seu lado, seja qual for a sua forma.;"
        "???: Está decidido. Fechem os olhos, vocês dois.;"
        "Maga: Aconteça o que acontecer, voltaremos juntos para casa.;"
        "???: O desejo foi ouvido. O preço foi cobrado.;";
    // Shares "Maga" with the Portuguese text but not the bird's name, so "Pájaro" needs its own
    // entry in DialogPortraits. It has 23 lines and a closing ";" as well.
    static constexpr std::string_view SPANISH =
        "Maga: ¡Todos los cristales están activados!;"
        "Pájaro: Mira la torre. Sus ventanas brillan por primera vez en años.;"
        "???: ¿Quién despierta a la torre tras cien años de silencio?;"
        "Maga: La maga de la corte del reino, y el príncipe al que juré proteger.;"
        "???: ¿Un príncipe? Solo veo un pajarito de plumas polvorientas.;"
        "Pájaro: ¡Estas plumas polvorientas han cruzado medio mundo!;"
        "Maga: Una maldición lo convirtió en pájaro. Venimos a pedirte que la rompas.;"
        "???: Muchos encendieron mis cristales. Pocos sabían lo que de verdad deseaban.;"
        "Maga: Yo sé lo que deseo.;"
        "???: Entonces habla, y elige bien tus palabras. La torre concede un único deseo.;"
        "Maga: Devuélvele al príncipe su verdadera forma.;"
        "Pájaro: ¡Espera! Podrías desear cualquier cosa.;"
        "Maga: Ya lo he hecho.;"
        "???: Todo deseo tiene un precio. La magia dada es magia tomada.;"
        "Maga: Tómalo. Pagaré lo que cueste.;"
        "Pájaro: ¡No! ¡No antes de saber cuál es!;"
        "???: El precio es justo, y es pequeño.;"
        "???: Quien pide entrega su propia forma por aquel a quien salva.;"
        "Maga: ...Que así sea.;"
        "Pájaro: Entonces me quedaré a tu lado, tengas la forma que tengas.;"
        "???: Está decidido. Cerrad los ojos, los dos.;"
        "Maga: Pase lo que pase, volveremos juntos a casa.;"
        "???: El deseo ha sido escuchado. El precio ha sido cobrado.;";
    static constexpr std::string_view CHINESE =
        "法师：所有的水晶都激活了！;"
        "小鸟：快看那座塔，它的窗户多年来第一次亮了起来。;"
        "???：沉睡了百年的高塔，是谁将它唤醒？;"
        "法师：我是王国的宫廷法师，这位是我发誓守护的王子。;"
        "???：王子？我只看见一只羽毛沾满灰尘的小鸟。;"
        "小鸟：这些沾满灰尘的羽毛可是飞越了半个世界！;"
        "法师：诅咒把他变成了一只鸟。我们来请你解除它。;"
        "???：点亮我水晶的人很多，真正知道自己想要什么的人却很少。;"
        "法师：我知道我想要什么。;"
        "???：那就说吧，好好斟酌你的话。高塔只实现一个愿望。;"
        "法师：请让王子恢复他真正的模样。;"
        "小鸟：等等！你可以许任何愿望的。;"
        "法师：我已经许过了。;"
        "???：每个愿望都有代价。给予的魔法，必须以魔法偿还。;"
        "法师：拿去吧。无论代价是什么，我都愿意付。;"
        "小鸟：不！至少先知道代价是什么！;"
        "???：代价很小，也很公平：许愿的人要为她所拯救的人献出自己的模样。;"
        "法师：……就这样吧。;"
        "小鸟：那我会一直陪在你身边，不管你变成什么样子。;"
        "???：一切已定。你们两个，闭上眼睛吧。;"
        "法师：无论发生什么，我们都要一起回家。;"
        "???：愿望已被听见，代价已被收取。;";
    // Uses the ASCII colon and a space, unlike the Chinese text, but merges the same two price
    // lines and so also has 22 lines. No ";" follows the last one, so splitting gives exactly 22
    // pieces, where the other four texts end with an empty piece.
    static constexpr std::string_view JAPANESE =
        "魔導士: すべてのクリスタルが起動した！;"
        "小鳥: 見て、塔の窓が何年ぶりかに光ってる。;"
        "???: 百年の沈黙を破り、塔を目覚めさせたのは誰だ？;"
        "魔導士: 王国の宮廷魔導士です。こちらは、お守りすると誓った王子さま。;"
        "???: 王子だと？ 埃まみれの小さな鳥にしか見えぬが。;"
        "小鳥: この埃まみれの羽は、世界を半分も越えてきたんだぞ！;"
        "魔導士: 呪いで鳥に変えられてしまったのです。どうか呪いを解いてください。;"
        "???: 我がクリスタルを灯した者は多い。だが本当の願いを知る者は少ない。;"
        "魔導士: 私は自分の願いを知っています。;"
        "???: ならば言葉を選んで語れ。塔が叶える願いはただ一つ。;"
        "魔導士: 王子さまを本当の姿に戻してください。;"
        "小鳥: 待って！ 君は何だって願えるのに。;"
        "魔導士: もう願いました。;"
        "???: 願いには代価がいる。与えた魔法は、魔法で取り戻す。;"
        "魔導士: 持っていってください。どんな代価でも払います。;"
        "小鳥: だめだ！ せめて代価を聞いてからにして！;"
        "???: 代価は小さく、公平だ。願う者は、救う者のために自らの姿を差し出す。;"
        "魔導士: ……それで構いません。;"
        "小鳥: なら僕はずっとそばにいる。君がどんな姿になっても。;"
        "???: 決まりだ。二人とも、目を閉じよ。;"
        "魔導士: 何があっても、一緒に帰ろうね。;"
        "???: 願いは聞き届けられた。代価は受け取った。";
};

}  // namespace game
